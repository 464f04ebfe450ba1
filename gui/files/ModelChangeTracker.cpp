/*
 * Reduces the model's body text to its length and hash, then compares that pair with the saved
 * one.
 */
#include "files/ModelChangeTracker.h"

#include "files/ModelFile.h"

#include <functional>

ModelChangeTracker::Fingerprint ModelChangeTracker::Of(const ModelFileSession& session)
{
    const std::string text = ModelFile::BodyText(session);
    // std::hash values are comparable only within one program run.
    return {text.size(), std::hash<std::string>{}(text)};
}

void ModelChangeTracker::MarkSaved(const ModelFileSession& session) { saved_ = Of(session); }

bool ModelChangeTracker::Changed(const ModelFileSession& session) const { return !(Of(session) == saved_); }
