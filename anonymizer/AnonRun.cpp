/*
 * Drives one directory run on the worker thread. It lists the files, feeds each one to a single
 * DirectoryAnonymizer, and after each file updates the progress text, e.g. "2/3 file(s)
 * anonymized".
 */
#include "anonymizer/AnonRun.h"

#include "anonymizer/DirectoryAnonymizer.h"
#include "anonymizer/RecordingFileListing.h"

std::string ProgressText(size_t done, size_t total) {
    return std::to_string(done) + "/" + std::to_string(total) + " file(s) anonymized";
}

AnonRunEnd RunAnonJob(const AnonJobParameters& parameters, AnonJob& job, Prompt& questions,
                      std::stop_token stop) {
    // Clears the previous run's texts so that the dialog shows none of them while the listing goes
    // on.
    job.SetProgressText("");
    job.SetCurrentFile("");
    const std::vector<RecordingFileEntry> files =
        ListRecordingFiles(parameters.sourceDir, parameters.anonymizeVor, parameters.anonymizeVof);
    if (files.empty()) {
        questions.ShowMessage(
            {"No files were found!", "Attention", PromptButtons::kOk, PromptIcon::kInformation});
        return {};
    }
    job.SetProgressText(ProgressText(0, files.size()));
    DirectoryAnonymizer anonymizer(parameters.destinationDir, questions);
    size_t done = 0;
    for (const RecordingFileEntry& file : files) {
        if (stop.stop_requested()) {
            return {false, ""};
        }
        job.SetCurrentFile(file.name);
        const bool goOn = anonymizer.Anonymize(file.path, stop);
        // Counts the file even when it failed, so the text counts the files tried, not the files
        // written.
        job.SetProgressText(ProgressText(++done, files.size()));
        if (!goOn) {
            return {false, anonymizer.Failure()};
        }
    }
    return {};
}
