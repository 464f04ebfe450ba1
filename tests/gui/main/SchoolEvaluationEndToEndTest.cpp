// The school-building evaluation as a user carries it out in the main window, with the engine of
// this build: the bundled example opened, "Vosk" (the gravity run without braces, then OK), saved,
// Run All, the push-over curve saved from the plot window, loaded into "Durnal" with
// "User-Define", "執行運算" and the report printed. The window's Ap is checked against the
// capacity-spectrum method worked out here from the saved curve, and criterion [3] against the
// engine's own element records of the push-over.
#include "main/TMainForm.h"

#include "base/LabelLayout.h"
#include "dialogs/TPGA_CALCULATE_Form.h"
#include "dialogs/TSetSchoolHingePropertyForm.h"
#include "main/TEngineProgressForm.h"
#include "main/support/MainFormFixture.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "plots/PlotPanel.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "records/MaterialFlyweight.h"
#include "records/SectionFlyweight.h"
#include "results/PlotData.h"
#include "school/HingeMaterials.h"
#include "school/PGAEvaluation.h"
#include "school/RCBRICKWALLSection.h"
#include "widgets/RadioGroup.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "Format/StopRecord.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace school_evaluation_end_to_end {

namespace fs = std::filesystem;

// ---- The capacity-spectrum method, worked out independently of the program ----

struct Row {
    double D = 0.0, V = 0.0;  // roof displacement (cm), base shear (kgf), with their signs
    double Sa = 0.0, Sd = 0.0, beta0 = 0.0, Ap = 0.0;
};

double Interpolate(const double (&y)[7], double beta)
{
    static const double x[7] = {2, 5, 10, 20, 30, 40, 50};
    if (beta <= x[0]) return y[0];
    if (beta >= x[6]) return y[6];
    int k = 0;
    while (beta > x[k + 1]) ++k;
    return y[k] + (y[k + 1] - y[k]) * (beta - x[k]) / (x[k + 1] - x[k]);
}

struct Spectrum {
    std::vector<Row> rows;
    std::size_t start = 0;  // g: the last leading row without base shear (0: the origin)
    double k0 = 0.0;
    // The roof drift 0.02 between rows driftLow and driftLow + 1 (1-based), its V and Ap.
    bool driftFound = false;
    int driftLow = 0;
    double driftV = 0.0, driftAp = 0.0;
};

// The capacity-spectrum method for stories (height, weight), site values S_DS and S_D1, kappa
// and I: the push measured from its start, |D - D_g| (the gravity rows at zero base shear before
// it show zeros), S_a from |V|, and the roof-drift criterion |D| / H on the straight line between
// the two rows around 0.02.
Spectrum CapacitySpectrum(std::vector<Row> rows, const std::map<double, double>& stories, double sds, double sd1,
                          double kappa, double usage)
{
    const double g = 980.665, pi = 3.14159265358979;
    const double H = stories.rbegin()->first;
    double W = 0, swp = 0, swp2 = 0;
    for (const auto& [h, w] : stories) {
        W += w;
        swp += w * h / H;
        swp2 += w * (h / H) * (h / H);
    }
    const double pf = swp / swp2, alpha = swp * swp / (W * swp2);
    static const double bsTable[7] = {0.80, 1.00, 1.33, 1.60, 1.79, 1.87, 1.93};
    static const double b1Table[7] = {0.80, 1.00, 1.25, 1.50, 1.63, 1.70, 1.75};
    Spectrum result;
    double vmax = 0;
    for (const Row& r : rows) vmax = std::max(vmax, std::fabs(r.V));
    while (result.start < rows.size() && std::fabs(rows[result.start].V) <= 1e-6 * vmax) ++result.start;
    const double d0 = result.start > 0 ? rows[result.start - 1].D : 0.0;
    // Ap of a spectrum point with the area under the spectrum up to it.
    const auto apAt = [&](double sa, double sd, double area, double& beta0) {
        beta0 = 0;
        if (result.k0 > 0 && result.k0 * sd > sa) {
            const double dy = (2 * area - sa * sd) / (result.k0 * sd - sa);
            if (dy > 0 && dy < sd) beta0 = std::max(0.0, 63.7 * (result.k0 * dy * sd - dy * sa) / (sa * sd));
        }
        const double beta = kappa * beta0 + 5;
        const double bs = Interpolate(bsTable, beta), b1 = Interpolate(b1Table, beta);
        if (sa <= 0) return 0.0;
        const double te = sd <= 0 ? 0 : 2 * pi * std::sqrt(sd / (sa * g));
        const double t0 = sd1 * bs / (sds * b1);
        double demand;
        if (te <= 0.2 * t0)
            demand = sds * (0.4 + (1 / bs - 0.4) * te / (0.2 * t0));
        else if (te <= t0)
            demand = sds / bs;
        else if (te <= 2.5 * t0)
            demand = sd1 / (b1 * te);
        else
            demand = 0.4 * sds / bs;
        return 0.4 * sds * sa / (usage * demand);
    };
    std::vector<double> areas(rows.size(), 0.0);
    for (std::size_t i = result.start; i < rows.size(); ++i) {
        rows[i].Sa = std::fabs(rows[i].V) / (alpha * W);
        rows[i].Sd = std::fabs(rows[i].D - d0) / pf;
        if (result.k0 == 0 && rows[i].Sa > 0 && rows[i].Sd > 0) result.k0 = rows[i].Sa / rows[i].Sd;
    }
    for (std::size_t i = result.start; i < rows.size(); ++i) {
        const double pa = i > 0 ? rows[i - 1].Sa : 0.0, pd = i > 0 ? rows[i - 1].Sd : 0.0;
        areas[i] = (i > 0 ? areas[i - 1] : 0.0) + 0.5 * (rows[i].Sa + pa) * (rows[i].Sd - pd);
        rows[i].Ap = apAt(rows[i].Sa, rows[i].Sd, areas[i], rows[i].beta0);
    }
    const double limit = 0.02 * H;
    for (std::size_t i = 1; i < rows.size() && !result.driftFound; ++i) {
        if (std::fabs(rows[i].D) < limit) continue;
        const Row& lo = rows[i - 1];
        const Row& hi = rows[i];
        const double t = (limit - std::fabs(lo.D)) / (std::fabs(hi.D) - std::fabs(lo.D));
        const double sa = lo.Sa + t * (hi.Sa - lo.Sa), sd = lo.Sd + t * (hi.Sd - lo.Sd);
        double beta0 = 0;
        result.driftFound = true;
        result.driftLow = static_cast<int>(i);
        result.driftV = std::fabs(lo.V) + t * (std::fabs(hi.V) - std::fabs(lo.V));
        result.driftAp = apAt(sa, sd, areas[i - 1] + 0.5 * (lo.Sa + sa) * (sd - lo.Sd), beta0);
    }
    result.rows = std::move(rows);
    return result;
}

// The curve file as "User-Define" takes it: a header of two words, then number pairs (signs kept).
std::vector<Row> ReadCurve(const fs::path& file)
{
    std::istringstream in(ReadFileText(file));
    std::string first, second;
    in >> first >> second;
    std::vector<Row> rows;
    double d = 0, v = 0;
    while (in >> d >> v) rows.push_back({d, v});
    return rows;
}

// Step from a label "step = 7"; 0 for "N/A".
int StepOf(const QLabel* label)
{
    const QString text = label->text();
    bool ok = false;
    const int step = text.mid(text.indexOf('=') + 1).trimmed().toInt(&ok);
    return ok ? step : 0;
}

// The beam-column elements of a saved model in the order of the file (the engine's order).
std::vector<std::string> BeamColumnOrder(const std::string& text, std::vector<std::string>* all)
{
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> beamColumns;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, kind, name;
        words >> keyword >> kind >> name;
        if (keyword != "Element") continue;
        all->push_back(name);
        if (kind == "BeamColumn") beamColumns.push_back(name);
    }
    return beamColumns;
}

// The state code from which a hinge's law loses strength on one side: the first of B-C (1),
// C-D (2), D-E (3) whose end force is below its start force; 0 when none.
int LossFrom(const SectionFlyweight* section, SectionFlyweight::HingeSlot slot, bool negative)
{
    const MaterialFlyweight* material = section->GetHingeMaterial(slot);
    if (material == nullptr || material->GetTypeWord() != HingeMaterials::FractureTypeWord) return 0;
    const std::size_t by = negative ? HingeMaterials::NegBy : HingeMaterials::By;
    for (int k = 1; k <= 3; ++k)
        if (std::fabs(material->GetParameter(by + 2 * k)) < std::fabs(material->GetParameter(by + 2 * (k - 1))))
            return k;
    return 0;
}

class SchoolEvaluationEndToEnd : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TSetSchoolHingePropertyForm>();
        Register<TPGA_CALCULATE_Form>();
        folder_ = MakeTemporaryFolder();
        form_ = OpenWindowWithEngine();
    }
    void TearDown() override
    {
        StopEngineRun(*form_);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<TPGA_CALCULATE_Form*>(widget) || dynamic_cast<TSetSchoolHingePropertyForm*>(widget))
                widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.answers = {true};
        form_->CloseAllExecute(nullptr);
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        MainFormTest::TearDown();
    }

    template <class Window>
    static Window* Find()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<Window*>(widget); found != nullptr && found->isVisible()) return found;
        return nullptr;
    }

    bool WaitForRunEnd() { return WaitForEngineRunEnd(*form_); }

    // The whole session on the given model text; leaves "Durnal" open with its results and fills
    // the curve file's path.
    TPGA_CALCULATE_Form* Evaluate(const std::string& text, int runAllStatus = 0)
    {
        const std::string path = (folder_ / "school_building.ipt").string();
        base_ = (folder_ / "school_building").string();
        WriteFileText(path, text);
        ui.fileNames.push_back(path);
        form_->DataRead->trigger();
        ui.messages.clear();

        // "Vosk": the brace-less gravity run, then OK with the window's own choices and "BASE" as
        // the force group of the lateral capacity, as the README's walk-through does.
        ui.answers = {true};
        form_->Vosk1->trigger();
        EXPECT_TRUE(WaitForRunEnd());
        EXPECT_TRUE(form_->LastEngineRunEnd.has_value());
        if (!form_->LastEngineRunEnd.has_value()) return nullptr;
        EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 0) << form_->LastEngineRunEnd->output;
        auto* vosk = Find<TSetSchoolHingePropertyForm>();
        EXPECT_NE(vosk, nullptr);
        if (vosk == nullptr) return nullptr;
        ui.messages.clear();
        vosk->ForceGroupComboBox->setFocus();
        QTest::keyClicks(vosk->ForceGroupComboBox, "BASE");
        vosk->BitBtn1->click();
        EXPECT_EQ(ui.messages.size(), 2u);
        if (ui.messages.size() < 2) return nullptr;
        EXPECT_EQ(
            ui.messages[0].rfind("Lateral capacity of force group BASE (the sum of its members' capacities): ", 0), 0u)
            << ui.messages[0];
        capacityMessage_ = ui.messages[0];
        EXPECT_NE(ui.messages.back().find("20 columns, 22 beams, 8 brick walls, 0 shear walls"), std::string::npos)
            << ui.messages.back();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Save, then Run All on the saved file.
        form_->SaveAs1->trigger();
        ui.messages.clear();
        ui.answers = {true, true};
        form_->RunAnalysis->trigger();
        EXPECT_TRUE(WaitForRunEnd());
        EXPECT_EQ(form_->LastEngineRunEnd->exitCode, runAllStatus) << form_->LastEngineRunEnd->output;
        if (form_->LastEngineRunEnd->exitCode != runAllStatus) return nullptr;
        if (form_->EngineProgressForm) runStatusText_ = form_->EngineProgressForm->StatusText().toStdString();
        saved_ = ReadFileText(path);

        // The plot window: the roof's UZ against force group BASE along Z, saved to a file.
        curve_ = folder_ / "pushover.txt";
        {
            TDisplayResponseTimeHistoryForm plots(nullptr, base_, 700000);
            plotTitle_ = plots.windowTitle().toStdString();
            const auto finish = [&] {
                while (plots.IsReading()) QTest::qWait(1);
            };
            const auto add = [&](int page, QLineEdit* name, const char* caption) {
                plots.FunctionPageControl->setCurrentIndex(page);
                name->setText(caption);
                ui.answers.push_back(true);
                QTest::mouseClick(plots.BitBtn1, Qt::LeftButton);
                finish();
            };
            plots.FunctionPageControl->setCurrentIndex(0);
            plots.NodeResponseDOFRadioGroup->Button(2)->click();
            plots.NodeResponseRadioGroup->Button(0)->click();
            plots.NODEComboBox->setCurrentText("N20");
            add(0, plots.NODE_LabeledEdit, "RoofUZ");
            plots.FunctionPageControl->setCurrentIndex(6);
            plots.ForceGroupRadioGroup->Button(2)->click();
            plots.ForceGroupComboBox->setCurrentText("BASE");
            add(6, plots.FORCE_GROUP_LabeledEdit, "BaseShearZ");
            plots.HORIZONTAL_ComboBox->setCurrentText("RoofUZ");
            finish();
            ui.fileNames.push_back(curve_.string());
            plots.save1->trigger();
            plotPicture_ = plots.LastPicture;
            plotExtents_ = plots.LastExtents;
            plotSize_ = plots.ResponseHistoryPanel->size();
        }
        EXPECT_TRUE(fs::exists(curve_));

        // "Durnal": the saved plot through "User-Define", then "執行運算".
        form_->Durnal1->trigger();
        auto* durnal = Find<TPGA_CALCULATE_Form>();
        EXPECT_NE(durnal, nullptr);
        if (durnal == nullptr) return nullptr;
        if (fs::exists(base_ + ".PDCurve")) ui.answers.push_back(true);
        ui.fileNames.push_back(curve_.string());
        QTest::mouseClick(durnal->BitBtn4, Qt::LeftButton);
        ui.messages.clear();
        QTest::mouseClick(durnal->BitBtn3, Qt::LeftButton);
        return durnal;
    }

    // Closes "Durnal" and opens it again from the main window, as a user does: the window starts
    // on the model's curve file without a word; then "執行運算".
    TPGA_CALCULATE_Form* Reopen(TPGA_CALCULATE_Form* w)
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.messages.clear();
        form_->Durnal1->trigger();
        auto* again = Find<TPGA_CALCULATE_Form>();
        EXPECT_NE(again, nullptr);
        if (again == nullptr) return nullptr;
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
        QTest::mouseClick(again->BitBtn3, Qt::LeftButton);
        return again;
    }

    // What the window shows of an evaluation: the stop line, the criteria, the governing Ap, the
    // largest Ap and base shear, and the table's row count.
    static std::vector<std::string> Shown(const TPGA_CALCULATE_Form& w)
    {
        std::vector<std::string> texts;
        for (const QLabel* label :
             {w.Stopped_Label, w.V_Label, w.step_Vmax_Label, w.Ap_Vmax_Label, w.Dr_Label, w.step_Dr_Label,
              w.Ap_Dr_Label, w.step_VL_Label, w.Ap_VL_Label, w.Ap_Label, w.Max_PGA_Label, w.Max_BaseShear_Label})
            texts.push_back(label->text().toStdString());
        texts.push_back("table rows 1-" + std::to_string(w.PGA_StringGrid->rowCount() - 1));
        return texts;
    }
    static void Print(const char* label, const std::vector<std::string>& texts)
    {
        std::cout << "[ " << label << " ]";
        for (const std::string& text : texts) std::cout << " | " << text;
        std::cout << "\n";
    }

    // "The analysis ended at step N: results up to step M are kept." of the progress window: M.
    int KeptTo() const
    {
        const QRegularExpression said("^The analysis ended at step (\\d+): results up to step (\\d+) are kept\\.$");
        const QRegularExpressionMatch match = said.match(QString::fromStdString(runStatusText_));
        EXPECT_TRUE(match.hasMatch()) << runStatusText_;
        return match.hasMatch() ? match.captured(2).toInt() : 0;
    }

    // The independent evaluation of the saved curve with the window's site values.
    Spectrum Independent(const TPGA_CALCULATE_Form& w) const
    {
        std::map<double, double> stories;
        for (const auto& [h, weight] : GridDB::Instance()->storyWeights) stories[h] = weight;
        return CapacitySpectrum(ReadCurve(curve_), stories, w.S_s_LabeledEdit->text().toDouble(),
                                w.S_1_LabeledEdit->text().toDouble(), w.KAPA_Edit->text().toDouble(),
                                w.UsageRadioGroup->ItemIndex() == 1 ? 1.5 : 1.25);
    }

    // The first rows (from a first row (0, 0)) at which the engine's records show a column's
    // moment or shear hinge or a brick-wall strut on a descending branch of its law; 0: none.
    struct Failures {
        int flexure = 0, shear = 0, wall = 0;
        std::string shearColumn;
    };
    Failures ScanRecords(std::size_t rowCount) const
    {
        Failures found;
        std::vector<std::string> all;
        BeamColumnOrder(saved_, &all);
        Format::StepFileReader records = Format::StepFileReader::Elements(base_, static_cast<std::int64_t>(all.size()));
        const std::int64_t steps = records.Steps();
        EXPECT_EQ(static_cast<std::int64_t>(rowCount), steps + 1);
        std::map<std::string, const LineElement*> columns, walls;
        for (const LineElement* e : ElementDB::Instance()->columns) columns[e->name] = e;
        for (const LineElement* e : ElementDB::Instance()->braces) walls[e->name] = e;
        std::vector<double> record(Format::ElementRecord::kDoubles);
        const auto mark = [](int& first, std::int64_t step) {
            if (first == 0) first = static_cast<int>(step) + 2;
        };
        for (std::int64_t s = 0; s < steps; ++s)
            for (std::size_t e = 0; e < all.size(); ++e) {
                const auto column = columns.find(all[e]);
                const auto wall = walls.find(all[e]);
                if (column == columns.end() && wall == walls.end()) continue;
                EXPECT_TRUE(records.Read(s, static_cast<std::int64_t>(e), record.data()));
                if (wall != walls.end()) {
                    const auto* section = dynamic_cast<const RCBRICKWALLSection*>(wall->second->section);
                    if (section == nullptr || section->confinement != 4) continue;
                    const int code = static_cast<int>(std::lround(record[Format::TrussRecord::kStateCode]));
                    const int from =
                        LossFrom(section, SectionFlyweight::PT, record[Format::TrussRecord::kAxialForce] < 0);
                    if (from > 0 && code >= from && code <= 5) mark(found.wall, s);
                    continue;
                }
                for (int h = SectionFlyweight::MzI; h <= SectionFlyweight::VzJ; ++h) {
                    const int code = static_cast<int>(std::lround(record[Format::BeamColumnRecord::Code(h)]));
                    const int from = LossFrom(column->second->section, static_cast<SectionFlyweight::HingeSlot>(h),
                                              record[Format::BeamColumnRecord::Force(h)] < 0);
                    if (from == 0 || code < from || code > 5) continue;
                    if (h < SectionFlyweight::VyI) {
                        mark(found.flexure, s);
                    } else if (found.shear == 0) {
                        mark(found.shear, s);
                        found.shearColumn = all[e];
                    }
                }
            }
        return found;
    }

    // The window's evaluation against the independent one, row by row and criterion by criterion:
    // [1] the first row of the largest base shear, [2] the drift limit between the two rows around
    // it, [3] the first failure the engine's records show, of a column hinge or a brick wall; the
    // governing Ap the smallest of the three. What was found is left in criteria.
    struct Criteria {
        std::size_t strongest = 0;
        std::string bracket;
        Failures failures;
        int failure = 0;
        double failureAp = 0.0, governing = 0.0;
    };
    void ExpectCriteriaAsWorkedOut(const TPGA_CALCULATE_Form& w, const Spectrum& independent, Criteria& c) const
    {
        const std::vector<Row>& rows = independent.rows;
        ASSERT_EQ(w.LastEvaluation.results.rowCount, static_cast<int>(rows.size()));
        EXPECT_EQ(w.LastEvaluation.pushStartRow, static_cast<int>(independent.start));
        EXPECT_NEAR(w.LastEvaluation.k0, independent.k0, 1e-5 * independent.k0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(w.LastEvaluation.results.S_a[i], rows[i].Sa, 1e-5 * rows[i].Sa + 1e-7) << i;
            EXPECT_NEAR(w.LastEvaluation.results.S_d[i], rows[i].Sd, 1e-5 * rows[i].Sd + 1e-6) << i;
            EXPECT_NEAR(w.LastEvaluation.results.BETA_0[i], rows[i].beta0, 1e-4 * rows[i].beta0 + 1e-5) << i;
            EXPECT_NEAR(w.LastEvaluation.results.A_p[i], rows[i].Ap, 1e-4 * rows[i].Ap + 1e-7) << i;
            EXPECT_NEAR(w.LastEvaluation.results.extraColumns.at("Dr.")[i], std::fabs(rows[i].D) / 720.0, 1e-6) << i;
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::fabs(rows[i].V) > std::fabs(rows[c.strongest].V)) c.strongest = i;
        EXPECT_EQ(StepOf(w.step_Vmax_Label), static_cast<int>(c.strongest + 1));
        EXPECT_NEAR(w.LastEvaluation.strength.Ap(), rows[c.strongest].Ap, 1e-4 * rows[c.strongest].Ap);
        ASSERT_TRUE(independent.driftFound);
        c.bracket = std::to_string(independent.driftLow) + "-" + std::to_string(independent.driftLow + 1);
        EXPECT_EQ(w.step_Dr_Label->text().toStdString(), "step = " + c.bracket);
        EXPECT_NEAR(w.LastEvaluation.displacement.at.V, independent.driftV, 1e-4 * independent.driftV);
        EXPECT_NEAR(w.LastEvaluation.displacement.Ap(), independent.driftAp, 1e-4 * independent.driftAp);
        c.failures = ScanRecords(rows.size());
        for (const int row : {c.failures.flexure, c.failures.shear, c.failures.wall})
            if (row > 0 && (c.failure == 0 || row < c.failure)) c.failure = row;
        ASSERT_GT(c.failure, 0);
        EXPECT_EQ(StepOf(w.step_VL_Label), c.failure);
        c.failureAp = rows[static_cast<std::size_t>(c.failure - 1)].Ap;
        c.governing = std::min({rows[c.strongest].Ap, independent.driftAp, c.failureAp});
        EXPECT_NEAR(w.LastEvaluation.results.Ap, c.governing, 1e-4 * c.governing);
    }

    // One line of what a run found, beside the test's own output.
    static void PrintCriteria(const char* label, const TPGA_CALCULATE_Form& w, const Spectrum& independent,
                              const Criteria& c)
    {
        const std::vector<Row>& rows = independent.rows;
        std::cout << "[ " << label << std::string(9 - std::strlen(label), ' ')
                  << "] governing Ap = " << w.LastEvaluation.results.Ap << " g; push from row " << independent.start
                  << " (" << rows[independent.start - 1].D << " cm at zero shear); k0 " << independent.k0
                  << "; [1] step " << c.strongest + 1 << " V " << rows[c.strongest].V << " Ap " << rows[c.strongest].Ap
                  << "; [2] steps " << c.bracket << " (D " << rows[static_cast<std::size_t>(independent.driftLow - 1)].D
                  << " and " << rows[static_cast<std::size_t>(independent.driftLow)].D << " cm, V at the limit "
                  << independent.driftV << ") Ap " << independent.driftAp << "; [3] step " << c.failure << " Ap "
                  << c.failureAp << "\n";
    }

    // The number labels of the saved plot (in the plot window) and of "[1]" (in "Durnal") as placed
    // for their panels and fonts: none covers another, none is cut, the origin and every extreme
    // shown but one that stands on the origin (the -Z push's largest base shear is 4.4e-11 kgf,
    // the rounding of the gravity step's zero: " 0 " stands for it).
    void ExpectLabelsPlaced(const TPGA_CALCULATE_Form& w) const
    {
        struct Placed {
            LabelLayout::Box box;
            std::string text;
            bool shown;
            int priority;
            float x, y;  // the anchor
        };
        const auto check = [](const std::vector<Placed>& labels, float width, float height, const char* where) {
            const Placed* origin = nullptr;
            for (const Placed& label : labels)
                if (label.text == " 0 ") origin = &label;
            ASSERT_NE(origin, nullptr) << where;
            for (std::size_t a = 0; a < labels.size(); ++a) {
                if (!labels[a].shown) continue;
                const LabelLayout::Box& b = labels[a].box;
                EXPECT_TRUE(b.left >= 0 && b.right <= width && b.top >= 0 && b.bottom <= height)
                    << where << ": \"" << labels[a].text << "\" is cut";
                for (std::size_t c = a + 1; c < labels.size(); ++c)
                    EXPECT_FALSE(labels[c].shown && LabelLayout::Overlap(b, labels[c].box))
                        << where << ": \"" << labels[a].text << "\" covers \"" << labels[c].text << "\"";
            }
            for (const Placed& label : labels) {
                const bool onOrigin = std::fabs(label.x - origin->x) < 1 && std::fabs(label.y - origin->y) < 1;
                EXPECT_TRUE(label.priority == 2 || label.shown || onOrigin) << where << ": " << label.text;
            }
        };
        const auto boxes = [](const std::vector<LabelLayout::Item>& items, const LabelLayout::Font& font) {
            std::vector<Placed> placed;
            for (const LabelLayout::Item& item : items)
                placed.push_back(
                    {LabelLayout::BoxOf(item, font), item.text, item.shown, item.priority, item.x, item.y});
            return placed;
        };
        const float size = static_cast<float>(w.CurvePanel->width());
        const std::vector<Placed> durnal =
            boxes(PGAEvaluation::LabelItems(w.Picture, size, size), TPGA_CALCULATE_Form::PanelLabelFont());
        ASSERT_FALSE(durnal.empty());
        check(durnal, size, size, "Durnal");
        const std::vector<Placed> window =
            boxes(PlotData::LabelItems(plotPicture_, plotExtents_, plotSize_.height()), PlotPanel::LabelFont());
        check(window, static_cast<float>(plotSize_.width()), static_cast<float>(plotSize_.height()), "plot window");

        // No text with a point, the curve, an axis or an arrow drawn over it, in the panels' pixels;
        // the markers' texts (Durnal's red marker; the plot window's red lowest point and the
        // picked point's read-out) shown.
        const PGAEvaluation::CurvePicture& p = w.Picture;
        const auto dx = [&](float x) { return (x + p.offsetX) / p.worldWidth * size; };
        const auto dy = [&](float y) { return size - (y + p.offsetY) / p.worldHeight * size; };
        Drawn durnalDrawn;
        for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
            durnalDrawn.points.push_back({dx(p.points[j]), dy(p.points[j + 1]), 3.0f});
        for (const PGAEvaluation::Label& label : p.labels)
            durnalDrawn.points.push_back({dx(label.x), dy(label.y), label.pointSize});
        for (const std::vector<PGAEvaluation::Segment>* segments : {&p.axes, &p.lines})
            for (const PGAEvaluation::Segment& a : *segments)
                durnalDrawn.segments.push_back({dx(a.x0), dy(a.y0), dx(a.x1), dy(a.y1)});
        int markers = 0;
        for (std::size_t k = 0; k < p.labels.size(); ++k) {
            if (durnal[k].shown) {
                EXPECT_EQ(durnalDrawn.Over(durnal[k].box), "") << "Durnal: \"" << durnal[k].text << "\"";
            }
            if (p.labels[k].redPoint) {
                ++markers;
                EXPECT_TRUE(durnal[k].shown) << durnal[k].text;
            }
        }
        EXPECT_EQ(markers, 1);
        const PlotData::Picture& q = plotPicture_;
        const PlotData::Extents& e = plotExtents_;
        const auto h = static_cast<float>(plotSize_.height());
        const auto wx = [&](float x) { return (x + e.offsetX) / e.scaleX; };
        const auto wy = [&](float y) { return h - (y + e.offsetY) / e.scaleY; };
        Drawn windowDrawn;
        for (std::size_t j = 0; j + 1 < q.points.size(); j += 2)
            windowDrawn.points.push_back({wx(q.points[j]), wy(q.points[j + 1]), 3.0f});
        for (const PlotData::Label& label : q.labels) windowDrawn.points.push_back({wx(label.x), wy(label.y), 3.0f});
        windowDrawn.points.push_back({wx(q.pickedX), wy(q.pickedY), 6.0f});
        for (const std::vector<PlotData::Segment>* segments : {&q.axes, &q.lines})
            for (const PlotData::Segment& a : *segments)
                windowDrawn.segments.push_back({wx(a.x0), wy(a.y0), wx(a.x1), wy(a.y1)});
        for (std::size_t k = 0; k < window.size(); ++k) {
            if (window[k].shown) {
                EXPECT_EQ(windowDrawn.Over(window[k].box), "") << "plot window: \"" << window[k].text << "\"";
            }
            const bool marker = k == q.labels.size() || q.labels[k].red;
            if (marker) {
                EXPECT_TRUE(window[k].shown) << window[k].text;
            }
        }
    }

    // What a plot draws under its labels, in pixels, and what of it lies over a box (its edge
    // included): "" when nothing does.
    struct Drawn {
        struct Point {
            float x, y, size;
        };
        struct Line {
            float x0, y0, x1, y1;
        };
        std::vector<Point> points;
        std::vector<Line> segments;
        std::string Over(const LabelLayout::Box& b) const
        {
            const auto in = [&](float x, float y) {
                return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
            };
            for (const Point& p : points) {
                const float r = p.size / 2;
                if (p.x + r >= b.left && p.x - r <= b.right && p.y + r >= b.top && p.y - r <= b.bottom)
                    return "the point at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            }
            for (const Line& l : segments) {
                const float length = std::hypot(l.x1 - l.x0, l.y1 - l.y0);
                const int samples = static_cast<int>(length * 4) + 1;
                for (int k = 0; k <= samples; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(samples);
                    if (in(l.x0 + t * (l.x1 - l.x0), l.y0 + t * (l.y1 - l.y0)))
                        return "the line from (" + std::to_string(l.x0) + ", " + std::to_string(l.y0) + ") to (" +
                               std::to_string(l.x1) + ", " + std::to_string(l.y1) + ")";
                }
            }
            return "";
        }
    };

    PlotData::Picture plotPicture_;
    PlotData::Extents plotExtents_;
    QSize plotSize_;
    fs::path folder_;
    fs::path curve_;
    std::string runStatusText_;
    std::string plotTitle_;
    std::string capacityMessage_;
    std::string base_;
    std::string saved_;
    std::unique_ptr<TMainForm> form_;
};

std::string ExampleText() { return ReadFileText(fs::path(TestPaths::Examples()) / "school_building.ipt"); }

// The example with its rigid end zone lines taken out: every member keeps its node-to-node length.
std::string WithoutRigidEndZones(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept, line;
    while (std::getline(lines, line)) {
        if (line.rfind("RigidEndZone", 0) == 0) continue;
        if (line.rfind("Element", 0) == 0)
            for (const char* zone : {" COLUMN_REZ ", " BEAM_X_REZ ", " BEAM_Z_REZ ", " CANTILEVER_REZ "})
                if (const std::size_t at = line.find(zone); at != std::string::npos)
                    line.replace(at, std::strlen(zone), " 0 ");
        kept += line + "\n";
    }
    return kept;
}

// The walk-through's numbers (also worked out by tests/gui/school/data/pga_hand_values.py from the
// saved curve): the push from row 2 (0.203 cm at zero shear); [1] step 8, V 163700 kgf, Ap 0.3514;
// [2] between steps 23 and 24 (14.0031 and 14.4031 cm, 98566 kgf at the limit), Ap 0.3687;
// [3] step 8, Ap 0.3514; governing Ap 0.3514 g. Lateral capacity of BASE: X 137753, Z 234087 kgf.
TEST_F(SchoolEvaluationEndToEnd, FromTheExampleToTheGoverningAp)
{
    TPGA_CALCULATE_Form* w = Evaluate(ExampleText());
    ASSERT_NE(w, nullptr);
    const Spectrum independent = Independent(*w);
    const std::vector<Row>& rows = independent.rows;
    ASSERT_GE(rows.size(), 10u);
    ASSERT_EQ(w->LastEvaluation.results.rowCount, static_cast<int>(rows.size()));
    // The saved curve starts with the gravity steps: the roof has moved at zero base shear.
    ASSERT_GE(independent.start, 2u);
    EXPECT_GT(rows[independent.start - 1].D, 0.0);
    Criteria c;
    ExpectCriteriaAsWorkedOut(*w, independent, c);
    if (HasFatalFailure()) return;
    const std::size_t strongest = c.strongest;
    const std::string& bracket = c.bracket;
    // Past yield the bilinear fit gives hysteretic damping: every row from the largest base shear on.
    for (std::size_t i = strongest; i < rows.size(); ++i)
        EXPECT_GT(w->LastEvaluation.results.BETA_0[i], 0.0f) << "row " << i + 1;
    EXPECT_EQ(w->Dr_Label->text().toStdString(), "Dr. = 0.02 (limit 0.02)");
    ASSERT_FALSE(w->LastEvaluation.results.brickWall.empty());
    EXPECT_EQ(w->LastEvaluation.results.brickWall.begin()->first, c.failures.wall);
    EXPECT_GT(w->LastEvaluation.results.Ap, 0.0f);
    EXPECT_TRUE(std::isfinite(w->LastEvaluation.results.Ap));
    ExpectLabelsPlaced(*w);
    std::cout << "[ Vosk     ] " << capacityMessage_ << "\n";
    PrintCriteria("Ap", *w, independent, c);

    const fs::path report = folder_ / "ap.txt";
    ui.fileNames.push_back(report.string());
    w->Printtabletofile1->trigger();
    const std::string text = ReadFileText(report);
    EXPECT_NE(text.find("       Dr. \n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[1]強度準則\n" + w->V_Label->text().toStdString() +
                        "\nstep = " + std::to_string(strongest + 1) + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n[2]位移準則\nDr. = 0.02 (limit 0.02)\nstep = " + bracket + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n" + w->Ap_Label->text().toStdString().substr(0, 8)), std::string::npos) << text;
}

// The example pushed along -Z: the push's target and the pattern "EQZ" reversed.
std::string PushedAlongMinusZ(const std::string& text)
{
    std::istringstream lines(text);
    std::string reversed, line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        const bool pattern =
            tokens.size() == 10 && (tokens[0] == "LoadPattern" || tokens[0] == "GUI_LoadPattern") && tokens[2] == "EQZ";
        const bool push = tokens.size() >= 8 && tokens[1] == "Pushover";
        if (pattern) {
            for (std::size_t k = 4; k < 10; ++k)
                if (std::stod(tokens[k]) != 0.0)
                    tokens[k] = tokens[k][0] == '-' ? tokens[k].substr(1) : "-" + tokens[k];
        } else if (push) {
            // "... EQZ 1 18 90 N20 UZ": the target displacement before the steps.
            const std::size_t target = tokens[0] == "Analysis" ? 4 : 5;
            EXPECT_EQ(tokens[target], "18") << line;
            tokens[target] = "-18";
        }
        if (pattern || push) {
            line.clear();
            for (const std::string& token : tokens) line += (line.empty() ? "" : "  ") + token;
        }
        reversed += line + "\n";
    }
    return reversed;
}

// The example pushed along -Z, against the roof's gravity sway (+Z): the evaluation measures the
// push from the swayed roof, |D - D_g|, and is checked against the capacity-spectrum method worked
// out here from its own saved curve.
TEST_F(SchoolEvaluationEndToEnd, APushAlongMinusZAgainstTheGravitySway)
{
    const std::string text = PushedAlongMinusZ(ExampleText());
    ASSERT_NE(text.find("Analysis  Pushover  EQZ  1  -18  90  N20  UZ\n"), std::string::npos);
    ASSERT_NE(text.find("LoadPattern  NodalLoad  EQZ  N4  0  0  -93.75  0  0  0\n"), std::string::npos);
    TPGA_CALCULATE_Form* w = Evaluate(text);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    const Spectrum independent = Independent(*w);
    const std::vector<Row>& rows = independent.rows;
    ASSERT_GE(rows.size(), 10u);
    ASSERT_EQ(w->LastEvaluation.results.rowCount, static_cast<int>(rows.size()));
    // Gravity sways the roof along +Z at zero base shear; the push takes it along -Z.
    ASSERT_GE(independent.start, 2u);
    const double sway = rows[independent.start - 1].D;
    EXPECT_GT(sway, 0.1);
    for (std::size_t i = independent.start; i < rows.size(); ++i) {
        EXPECT_LT(rows[i].D, sway) << i;
        EXPECT_GT(w->LastEvaluation.results.S_d[i], 0.0f) << i;
    }
    EXPECT_LT(rows.back().D, -10.0);
    Criteria c;
    ExpectCriteriaAsWorkedOut(*w, independent, c);
    if (HasFatalFailure()) return;
    EXPECT_EQ(w->Stopped_Label->text(), "");
    // [1]'s red marker and its text at the strength criterion's point: the largest |V|, not the
    // gravity step's rounding of zero at the top of the third quadrant.
    const PGAEvaluation::Label* marker = nullptr;
    for (const PGAEvaluation::Label& label : w->Picture.labels)
        if (label.redPoint) marker = &label;
    ASSERT_NE(marker, nullptr);
    const std::size_t strongest = c.strongest;
    EXPECT_EQ(marker->x, w->Curve.displacements[strongest]);
    EXPECT_EQ(marker->y, w->Curve.baseShears[strongest]);
    EXPECT_LT(marker->y, -1e5f);
    EXPECT_EQ(marker->text,
              " ( " + PGAEvaluation::FormatNumber(marker->x) + ", " + PGAEvaluation::FormatNumber(marker->y) + " ) ");
    EXPECT_EQ(StepOf(w->step_Vmax_Label), static_cast<int>(strongest + 1));
    std::cout << "[ -Z mark  ]" << marker->text << "at step " << strongest + 1 << "\n";
    // The push along -Z in the third quadrant: the labels of the origin, the gravity sway and its
    // half fall on one another as the pictures ask for them, and the labels of the gravity sway and
    // of the half base shear on the curve and the x axis's arrow, but all are placed apart, and no
    // point, curve, axis or arrow is drawn over a text.
    ExpectLabelsPlaced(*w);
    PrintCriteria("-Z", *w, independent, c);
}

// Columns of low shear capacity (hoops of one leg at 20 cm) and brick walls confined on three
// sides, without the rigid end zones, which the damage scan does not follow: the push-over goes on
// past the columns' and the beams' strength losses to its end, each step in balance, and criterion
// [3] comes at the first step where the engine's records show a column hinge on a descending
// branch of its law, each hinge kind's first failure in its own map.
TEST_F(SchoolEvaluationEndToEnd, ColumnFailuresInTheEnginesRecordsGiveCriterionThree)
{
    std::string text = ExampleText();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("210 2800 2800 4 3 10 2 0 GUI_PARENT_SECTION_NONE", "210 2800 2800 4 3 20 1 0 GUI_PARENT_SECTION_NONE");
    replace(" 1 4 40 60 GUI_PARENT_SECTION_NONE", " 1 3 40 60 GUI_PARENT_SECTION_NONE");
    // Without the rigid end zones: the members keep their node-to-node lengths.
    text = WithoutRigidEndZones(text);
    TPGA_CALCULATE_Form* w = Evaluate(text, 0);
    ASSERT_NE(w, nullptr);
    const std::vector<Row> rows = Independent(*w).rows;

    // The engine's records: rows from (0, 0) are the element steps shifted by one.
    ASSERT_EQ(rows[0].D, 0.0);
    const Failures failures = ScanRecords(rows.size());
    const int firstShear = failures.shear, firstFlexure = failures.flexure;
    const std::string& shearHinge = failures.shearColumn;
    EXPECT_EQ(failures.wall, 0);
    // Since a flexural hinge loses its strength at the drop its report prints, the columns of this
    // variant fail in flexure first and keep their shear strength to the end of the push; a shear
    // failure, where the records hold one, must be found at its own row as well.
    ASSERT_GT(firstFlexure, 0) << "no column flexural hinge lost strength in the push-over";
    const int firstRow = firstShear > 0 ? std::min(firstShear, firstFlexure) : firstFlexure;
    EXPECT_EQ(StepOf(w->step_VL_Label), firstRow);
    if (firstShear > 0) {
        ASSERT_FALSE(w->LastEvaluation.results.columnShear.empty());
        EXPECT_EQ(w->LastEvaluation.results.columnShear.begin()->first, firstShear);
        EXPECT_EQ(w->LastEvaluation.results.columnShear.begin()->second.front().rfind(shearHinge + " V", 0), 0u);
    } else {
        EXPECT_TRUE(w->LastEvaluation.results.columnShear.empty());
    }
    ASSERT_FALSE(w->LastEvaluation.results.columnFlexure.empty());
    EXPECT_EQ(w->LastEvaluation.results.columnFlexure.begin()->first, firstFlexure);
    EXPECT_TRUE(w->LastEvaluation.results.brickWall.empty());
    const double ap = rows[static_cast<std::size_t>(firstRow - 1)].Ap;
    EXPECT_EQ(w->Ap_VL_Label->text().toStdString(), "Ap = " + PGAEvaluation::FormatNumber(static_cast<float>(ap)));
    EXPECT_LE(w->LastEvaluation.results.Ap, ap * (1 + 1e-4));
    std::cout << "[ [3]      ] first column failure at step " << firstRow << " (flexure " << firstFlexure << ", shear "
              << firstShear << " " << shearHinge << "), Ap " << ap << "; governing Ap " << w->LastEvaluation.results.Ap
              << "\n";
}

// The example with the columns' hoops (C40X40: legs, spacing in cm) of one leg at the spacing given.
std::string WithOneLegHoops(std::string text, int spacing)
{
    const std::size_t line = text.find("GUI_Section RC_RECTANGULAR_SECTION C40X40 ");
    EXPECT_NE(line, std::string::npos);
    if (line == std::string::npos) return text;
    const std::size_t end = text.find(" GUI_PARENT_SECTION_NONE", line);
    EXPECT_NE(end, std::string::npos);
    if (end == std::string::npos) return text;
    std::size_t from = end;
    for (int words = 0; words < 5; ++words) from = text.rfind(' ', from - 1);
    text.replace(from, end - from, " 4 3 " + std::to_string(spacing) + " 1 0");
    return text;
}

// Columns with one-leg hoops at 25 cm and brick walls confined on three sides: the push-over stops (status 1) in the
// step where the cantilever at the corridor's end loses its last support (the beam and the columns at its root have
// lost their strength): the structure has become a mechanism, and the step stays out of balance. The steps finished
// before the stop stay readable: the progress window says where the analysis ended and how far the results reach, the
// plot window says it shows a stopped run, the curve of the kept rows is saved, and "Durnal" finds criterion [3] in
// the kept records.
TEST_F(SchoolEvaluationEndToEnd, AStoppedPushOverKeepsItsCurveForTheEvaluation)
{
    TPGA_CALCULATE_Form* w = Evaluate(WithOneLegHoops(ExampleText(), 25), 1);
    ASSERT_NE(w, nullptr);

    // "The analysis ended at step N: results up to step M are kept.", M before N.
    const QRegularExpression said("^The analysis ended at step (\\d+): results up to step (\\d+) are kept\\.$");
    const QRegularExpressionMatch match = said.match(QString::fromStdString(runStatusText_));
    ASSERT_TRUE(match.hasMatch()) << runStatusText_;
    const int stoppedAt = match.captured(1).toInt(), keptTo = match.captured(2).toInt();
    EXPECT_GT(keptTo, 0);
    EXPECT_LT(keptTo, stoppedAt);
    // The engine names the step it stopped in, the equation out of balance and the mechanism.
    const std::string& output = form_->LastEngineRunEnd->output;
    EXPECT_NE(output.find("The loads of step " + std::to_string(stoppedAt) +
                          " of 90 of analysis 2 (Pushover Analysis) are still out of balance after 1000 corrections"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("the structure has become a mechanism."), std::string::npos) << output;
    // The engine's record of the stop, beside the model it ran: a step of the push-over, the
    // second analysis, out of balance at the step and the equation the message names.
    Format::StopRecord record;
    const Format::ReadStatus read = Format::ReadStopRecord(folder_ / "school_building.Stop", record);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(record.kind, Format::StopKind::kOutOfBalance);
    EXPECT_EQ(record.stage, Format::StopStage::kAnalysis);
    EXPECT_EQ(record.method, Format::kPushoverMethod);
    EXPECT_EQ(record.AnalysisStep(), stoppedAt);
    ASSERT_FALSE(record.place.node.empty());
    EXPECT_NE(output.find("equation " + std::to_string(record.place.equation) + " (Node " + record.place.node +
                          ", DOF " + record.place.dof + ")"),
              std::string::npos)
        << output;
    EXPECT_EQ(plotTitle_, "Plot Functions - Results of a stopped run: up to step " + std::to_string(keptTo) + ".");

    // The saved curve: the rows the run kept, from (0, 0).
    const std::vector<Row> rows = ReadCurve(curve_);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].D, 0.0);
    EXPECT_GT(rows.back().D, 0.0);
    EXPECT_EQ(w->LastEvaluation.results.rowCount, static_cast<int>(rows.size()));

    // Criterion [3]: a failure of a vertical member found among the kept rows.
    const int failure = StepOf(w->step_VL_Label);
    EXPECT_GT(failure, 0) << w->step_VL_Label->text().toStdString();
    EXPECT_LE(failure, static_cast<int>(rows.size()));
    EXPECT_TRUE(w->windowTitle().endsWith(
        QString::fromStdString(" - Results of a stopped run: up to step " + std::to_string(keptTo) + ".")))
        << w->windowTitle().toStdString();
    // The curve is the run's push-over curve, row for kept step: the criteria say where it ends, in
    // the curve's rows with the engine's step beside it, and the drift limit it does not reach is
    // not reached before the stop.
    const std::string stopped = "The push-over stopped at step " + std::to_string(rows.size()) +
                                " of the curve (the engine's step " + std::to_string(keptTo) +
                                "): the curve ends there.";
    EXPECT_EQ(w->Stopped_Label->text().toStdString(), stopped);
    if (!w->LastEvaluation.displacement.found) {
        EXPECT_TRUE(w->Dr_Label->text().endsWith(" (not reached before the stop)"))
            << w->Dr_Label->text().toStdString();
    }
    const fs::path report = folder_ / "ap.txt";
    ui.fileNames.push_back(report.string());
    w->Printtabletofile1->trigger();
    EXPECT_NE(ReadFileText(report).find("\n-------------\n" + stopped + "\n-------------\n[1]"), std::string::npos);
    std::cout << "[ stopped  ] " << runStatusText_ << " " << rows.size() << " rows; [3] "
              << w->step_VL_Label->text().toStdString() << "; Ap " << w->LastEvaluation.results.Ap << "\n";
}

// Columns with one-leg hoops at 15 cm, pushed along -Z: in step 50 the shear spring of column E4
// comes onto its drop a third time, on the corrections' way to the step's balance. The push-over
// runs its 90 steps with exit 0 to its target, and its curve is not marked as stopped.
TEST_F(SchoolEvaluationEndToEnd, AShearSpringBackOnItsDropWithinAStepDoesNotStopThePush)
{
    TPGA_CALCULATE_Form* w = Evaluate(PushedAlongMinusZ(WithOneLegHoops(ExampleText(), 15)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(runStatusText_.find("The analysis ended at step"), std::string::npos) << runStatusText_;
    const std::vector<Row> rows = ReadCurve(curve_);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NEAR(rows.back().D, -18.0 + rows[1].D, 1e-3);
    EXPECT_EQ(w->Stopped_Label->text(), "");
}

// The school example with one-leg hoops at 20 cm: the push-over stops out of balance, the
// corridor's cantilever left without stiffness after its twin columns lost their strength. Its
// curve, saved from the plot window and loaded with "User-Define", is marked where it ends, in the
// curve's rows with the engine's step beside it; closed and opened again, the window reads the
// model's curve file that "User-Define" wrote and marks it the same. A user's edit of the saved
// plot pushed to the other side is refused when it is loaded: the message names its row, and the
// window keeps the curve, the plot, the results and the model's curve file it had, on this opening
// and the next.
TEST_F(SchoolEvaluationEndToEnd, AStoppedPushOversCurveIsMarkedOnEveryOpeningAndARefusedCurveChangesNothing)
{
    TPGA_CALCULATE_Form* w = Evaluate(WithOneLegHoops(ExampleText(), 20), 1);
    ASSERT_NE(w, nullptr);
    const int keptTo = KeptTo();
    // The run stops out of balance in the step after the last kept: the engine names the step,
    // and its record of the stop, beside the model, says the same.
    EXPECT_NE(form_->LastEngineRunEnd->output.find("The loads of step " + std::to_string(keptTo + 1) +
                                                   " of 90 of analysis 2 (Pushover Analysis) are still out of balance"),
              std::string::npos)
        << form_->LastEngineRunEnd->output;
    Format::StopRecord record;
    const Format::ReadStatus read = Format::ReadStopRecord(folder_ / "school_building.Stop", record);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(record.kind, Format::StopKind::kOutOfBalance);
    EXPECT_EQ(record.method, Format::kPushoverMethod);
    EXPECT_EQ(record.AnalysisStep(), keptTo + 1);
    const std::vector<Row> rows = ReadCurve(curve_);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_LT(static_cast<int>(rows.size()), keptTo);
    const std::string stopped = "The push-over stopped at step " + std::to_string(rows.size()) +
                                " of the curve (the engine's step " + std::to_string(keptTo) +
                                "): the curve ends there.";
    EXPECT_EQ(w->Stopped_Label->text().toStdString(), stopped);
    EXPECT_EQ(w->LastEvaluation.results.rowCount, static_cast<int>(rows.size()));
    EXPECT_EQ(w->PGA_StringGrid->rowCount(), static_cast<int>(rows.size()) + 1);
    EXPECT_LE(StepOf(w->step_Vmax_Label), static_cast<int>(rows.size()));
    const std::vector<std::string> first = Shown(*w);
    Print("20 cm, 1st", first);

    TPGA_CALCULATE_Form* again = Reopen(w);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Shown(*again), first);
    Print("20 cm, 2nd", Shown(*again));

    // The saved plot with a row added that turns back to the other side of the push's start.
    const fs::path edited = folder_ / "pushover_edited.txt";
    WriteFileText(edited, ReadFileText(curve_) + "-5     1000\n");
    const std::string file = ReadFileText(base_ + ".PDCurve");
    const std::vector<float> points = again->Curve.points;
    ui.messages.clear();
    ui.questions.clear();
    ui.fileNames.push_back(edited.string());
    QTest::mouseClick(again->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string row = "pushover_edited.txt, row " + std::to_string(rows.size() + 1) + " (line " +
                            std::to_string(rows.size() + 2) + ", \"-5     1000\"): the displacement turns back, from ";
    EXPECT_EQ(ui.messages[0].rfind(row, 0), 0u) << ui.messages[0];
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(again->Curve.points, points);
    EXPECT_EQ(again->Picture.points, points);
    EXPECT_EQ(ReadFileText(base_ + ".PDCurve"), file);
    EXPECT_EQ(Shown(*again), first);
    std::cout << "[ refused    ] " << ui.messages[0] << "\n";
    Print("refused, on screen", Shown(*again));

    TPGA_CALCULATE_Form* third = Reopen(again);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Curve.points, points);
    EXPECT_EQ(Shown(*third), first);
}

// The example's push-over made as a displacement control ("Analysis AbsDispControl", a case made in
// Analysis Setting without "Push-over Mode"), columns with one-leg hoops at 40 cm: the run stops
// as the push-over does, and its curve is marked in the same way, on every opening: the stop line,
// the title, the criteria not reached before the stop.
std::string AsDisplacementControl(std::string text)
{
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"GUI_Analysis  Pushover  ", "GUI_Analysis  AbsDispControl  "},
          {"Analysis  Pushover  ", "Analysis  AbsDispControl  "}}) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

TEST_F(SchoolEvaluationEndToEnd, AStoppedDisplacementControlPushIsMarkedAsAPushOverIs)
{
    TPGA_CALCULATE_Form* w = Evaluate(AsDisplacementControl(WithOneLegHoops(ExampleText(), 40)), 1);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(saved_.find("\nAnalysis  AbsDispControl  EQZ"), std::string::npos);
    EXPECT_EQ(saved_.find("Analysis  Pushover"), std::string::npos);
    EXPECT_NE(ReadFileText(base_ + ".Echo").find(" Starting AbsDisp Control Analysis..."), std::string::npos);
    const int keptTo = KeptTo();
    const std::vector<Row> rows = ReadCurve(curve_);
    ASSERT_GE(rows.size(), 3u);
    const std::string stopped = "The push-over stopped at step " + std::to_string(rows.size()) +
                                " of the curve (the engine's step " + std::to_string(keptTo) +
                                "): the curve ends there.";
    EXPECT_EQ(w->Stopped_Label->text().toStdString(), stopped);
    const std::string title = "Durnal - Results of a stopped run: up to step " + std::to_string(keptTo) + ".";
    EXPECT_EQ(w->windowTitle().toStdString(), title);
    if (!w->LastEvaluation.displacement.found) {
        EXPECT_TRUE(w->Dr_Label->text().endsWith(" (not reached before the stop)"))
            << w->Dr_Label->text().toStdString();
    }
    const std::vector<std::string> first = Shown(*w);
    Print("AbsDisp, 1st", first);
    TPGA_CALCULATE_Form* again = Reopen(w);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Shown(*again), first);
    EXPECT_EQ(again->windowTitle().toStdString(), title);
}

// The walk-through's whole push-over is never marked, on either opening; its saved curve, loaded
// after a later push-over of the model that stopped, is no curve of that run and is not marked
// either (the title says the results are of a stopped run), nor at the next opening.
TEST_F(SchoolEvaluationEndToEnd, AWholeRunsCurveIsNotMarkedNorAfterALaterStoppedRun)
{
    TPGA_CALCULATE_Form* w = Evaluate(ExampleText());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Durnal");
    EXPECT_EQ(w->Stopped_Label->text(), "");
    EXPECT_EQ(w->Dr_Label->text(), "Dr. = 0.02 (limit 0.02)");
    const std::vector<std::string> first = Shown(*w);
    Print("whole, 1st", first);
    TPGA_CALCULATE_Form* again = Reopen(w);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Shown(*again), first);

    const fs::path whole = folder_ / "whole.txt";
    fs::copy_file(curve_, whole);
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui.answers = {true};
    form_->CloseAllExecute(nullptr);
    TPGA_CALCULATE_Form* later = Evaluate(WithOneLegHoops(ExampleText(), 40), 1);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(later->Stopped_Label->text(), "");

    ui.fileNames.push_back(whole.string());
    ui.answers.push_back(true);
    QTest::mouseClick(later->BitBtn4, Qt::LeftButton);
    QTest::mouseClick(later->BitBtn3, Qt::LeftButton);
    // No stop line for this curve: the title says nothing of a stopped run either.
    EXPECT_EQ(later->windowTitle(), "Durnal");
    EXPECT_EQ(later->Stopped_Label->text(), "");
    EXPECT_EQ(later->Dr_Label->text(), "Dr. = 0.02 (limit 0.02)");
    TPGA_CALCULATE_Form* reopened = Reopen(later);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Stopped_Label->text(), "");
    EXPECT_EQ(reopened->Dr_Label->text(), "Dr. = 0.02 (limit 0.02)");
}

}  // namespace school_evaluation_end_to_end
