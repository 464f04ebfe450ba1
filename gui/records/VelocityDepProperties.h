#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class LineElement;
class SectionFlyweight;
template <class>
class PropertySetStore;

// A velocity-dependent property set: the named definition that damper elements refer to. A spring
// and a dashpot side by side ("KELVIN_MODEL") or in series ("MAXWELL_MODEL"); the spring defined
// by a section ("DEFINED_By_SECTION") or by a stiffness ("DEFINED_By_STIFFNESS"); the dashpot a
// power-law damper ("DEFINED_By_DAMPER": C and eta) or a bilinear damper
// ("DEFINED_By_BILINEAR_DAMPER": Fr, C1, C2). The words are kept as given and compared exactly.
//
// The set lists the damper elements that use it (not owned; the same element may stand twice and
// DetachElement removes every entry), so the store refuses to let a used set go. A set whose
// spring is a section stands in that section's list of velocity-dependent users while it holds
// it, so the section is known to be in use. The numbers are kept as entered, in single precision,
// with no unit conversion of their own.
//
//   auto* set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS",
//                                         "DEFINED_By_DAMPER");
//   set->stiffness = 2000.0f; set->C = 35.0f; set->eta = 0.4f;
//   VelocityDepPropertiesFactory::Instance()->Add(set);   // the store owns it now
class VelocityDepProperties {
public:
    // Section null, the six numbers 0, colour (1, 0.5, 0.5).
    VelocityDepProperties(std::string tag, std::string modelWord, std::string springWord, std::string damperWord);
    // Leaves the spring section's list of users.
    virtual ~VelocityDepProperties();
    VelocityDepProperties(const VelocityDepProperties&) = delete;
    VelocityDepProperties& operator=(const VelocityDepProperties&) = delete;

    virtual void AttachElement(LineElement* element);
    virtual void DetachElement(LineElement* element);
    // Drops every entry of the elements in one pass (the element store's reset).
    void DetachElements(const std::unordered_set<const LineElement*>& elements);
    // The set's two model-file lines: "GUI_DAPMER_PROPERTIES  ..." and its display colour.
    virtual void Write(std::ostream& out) const;

    // Leaves the current section's list of users, then joins that of the new one; null only
    // releases.
    void SetSection(SectionFlyweight* section);
    void ReleaseSection();

    const std::string& GetTag() const { return tag_; }
    const std::string& GetModelWord() const { return modelWord_; }
    const std::string& GetSpringWord() const { return springWord_; }
    const std::string& GetDamperWord() const { return damperWord_; }
    SectionFlyweight* GetSection() const { return section_; }
    // The three words together, as the dialog's Edit sets them; the spring section is left as it
    // is (ReleaseSection or SetSection go with a new spring word).
    void SetWords(std::string modelWord, std::string springWord, std::string damperWord)
    {
        modelWord_ = std::move(modelWord);
        springWord_ = std::move(springWord);
        damperWord_ = std::move(damperWord);
    }
    const std::vector<LineElement*>& GetElementObservers() const { return observers_; }
    bool IsInUse() const { return !observers_.empty(); }

    // Filled by the creator (the dialog, the model-file reader).
    float stiffness = 0.0f;  // spring "DEFINED_By_STIFFNESS"
    double C = 0.0;          // dashpot "DEFINED_By_DAMPER"
    double eta = 0.0;
    double Fr = 0.0;  // dashpot "DEFINED_By_BILINEAR_DAMPER"
    double C1 = 0.0;
    double C2 = 0.0;
    std::array<float, 3> displayColor{1.0f, 0.5f, 0.5f};  // red, green, blue, 0 to 1

private:
    template <class>
    friend class PropertySetStore;
    // Only the store renames a set (PropertySetStore::Rename keeps its index right).
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    std::string tag_;
    std::vector<LineElement*> observers_;
    std::string modelWord_;
    std::string springWord_;
    std::string damperWord_;
    SectionFlyweight* section_ = nullptr;
};
