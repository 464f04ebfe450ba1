#pragma once

#include <memory>
#include <string>
#include <string_view>

// The files of one gravity run. The gravity runs give the engine a variant of the model (only
// the gravity cases, and perhaps no braces) that must never take the place of the user's model
// file: a reopen, an open after a crash or a save question answered "No" would read the variant
// as the model and lose what it leaves out. The variant is written into a folder of the run's
// own, made anew for every run inside the folder ".korval-runs" beside the model file:
//
//   <model folder>/.korval-runs/<six random characters>/<model name>.ipt
//
// The engine reads it there and writes the variant's result files beside it; it still works in
// the model's folder, so the file names of the model's lines (named output files, stiffness
// files) mean what they mean for the model. Every file the program and the engine name after a
// model is "<model base path><suffix>" beside the model file, never a folder ".korval-runs", and
// every run's folder is made under a name no other run (of this model or another, of this
// program or another one at the same time) can be given: nothing of a run can meet a file of a
// model or of another run. Once the run has ended, TakeResults puts the results where the program
// reads the model's: "<model base path><suffix>".
//
// A run is owned while it lasts: beside its folder stands "<six random characters>.owner", made
// before the folder and removed after it, which the program holds locked (flock) from the run's
// start to its end. A program that ends without clearing up (a crash, a kill) leaves its run's
// folder, and the lock goes with the program: the next run beside a model, and the next open of a
// model in that folder (ClearLeftovers), remove every run folder whose owner file no one holds
// locked (or that has none), never one a live run of this or another program owns. The folder of a
// run whose results could not be moved out is kept for the user (its owner file says "kept").
//
//   std::unique_ptr<GravityRunFiles> run = GravityRunFiles::Make(modelBasePath);
//   ModelFile::SaveGravityOnly(session, run->VariantPath());
//   engine.Start(enginePath, run->VariantBasePath(), run->WorkingFolder());
//   GravityRunFiles::RemoveResults(run->ModelBasePath());
//   ...   // the run has ended by itself
//   run->TakeResults();
//   run.reset();   // the run's folder goes
class GravityRunFiles {
public:
    // The folder beside the model file that holds the runs' folders.
    static constexpr const char* FolderName = ".korval-runs";

    // Makes the run's folder for the model whose path without extension is modelBasePath, once
    // the runs that a crash left beside it are cleared (ClearLeftovers). Null, with a message
    // naming the folder and the reason, when it cannot be made.
    static std::unique_ptr<GravityRunFiles> Make(const std::string& modelBasePath);

    // Removes the folders of ended runs left in the runs' folder beside the model whose path
    // without extension is modelBasePath (a program that crashed or was killed during a run):
    // every one whose owner file nobody holds, not the folders of live runs nor kept ones; then
    // the runs' folder when it is empty.
    static void ClearLeftovers(const std::string& modelBasePath);

    // The run's folder goes, then its owner file, and the folder of the runs when no other run is
    // left in it; the run's folder stays (marked kept) when TakeResults could not move every
    // result file out.
    ~GravityRunFiles();
    GravityRunFiles(const GravityRunFiles&) = delete;
    GravityRunFiles& operator=(const GravityRunFiles&) = delete;

    const std::string& ModelBasePath() const { return modelBasePath_; }
    const std::string& RunFolder() const { return runFolder_; }
    // "<run folder>/<model name>.ipt" and the same without ".ipt" (the engine's argument).
    std::string VariantPath() const { return variantBasePath_ + ".ipt"; }
    const std::string& VariantBasePath() const { return variantBasePath_; }
    // The model's folder, the engine's working folder.
    const std::string& WorkingFolder() const { return workingFolder_; }

    // The run's results become the model's: the model's result files go (RemoveResults), then
    // every result file of the variant is moved to the model's name with the same suffix, the
    // step totals ".BRINEL" (the mark of a complete set) last. False, with a message naming the
    // file and the run's folder, when one cannot be moved: what was not moved stays in the run's
    // folder, and the step totals are not moved after a file that was not.
    bool TakeResults();

    // Removes the result files of the model at basePath as a run of the engine does before it
    // writes its own ("<base><suffix>" for every suffix of the engine's result files, the step
    // files with their chunk numbers), each whatever the case of its suffix's letters, the step
    // totals ".BRINEL" first. Other files are left alone.
    static void RemoveResults(const std::string& basePath);

    // Whether rest is the suffix of one of the engine's result files, whatever the case of its
    // letters (a step file's with its chunk number).
    static bool IsResultSuffix(std::string_view rest);

private:
    GravityRunFiles() = default;

    std::string modelBasePath_;
    std::string workingFolder_;
    std::string runsFolder_;
    std::string runFolder_;
    std::string variantBasePath_;
    // The run's owner file, locked while the run lasts.
    int owner_ = -1;
    bool keep_ = false;
};
