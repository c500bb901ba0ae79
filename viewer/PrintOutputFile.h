#pragma once
// The file a printout is written to: created under a temporary name in the target folder
// and renamed onto the target only when the job has ended well, so a failed job leaves no
// file and an earlier file of that name as it was. The file gets the permissions any new
// file of the user gets (the umask applies).
#include <memory>
#include <string>

class PrintOutputFile {
  public:
    // Null with the system's reason in `error` when the temporary file cannot be created.
    static std::unique_ptr<PrintOutputFile> Create(const std::string& target, std::string* error);
    // Removes the temporary file unless it was committed.
    ~PrintOutputFile();
    PrintOutputFile(const PrintOutputFile&) = delete;
    PrintOutputFile& operator=(const PrintOutputFile&) = delete;

    const std::string& TemporaryPath() const { return temporary_; }
    const std::string& Target() const { return target_; }
    // Puts the written file in place; false with the system's reason when it cannot.
    bool Commit(std::string* error);

  private:
    PrintOutputFile(std::string target, std::string temporary)
        : target_(std::move(target)), temporary_(std::move(temporary)) {}

    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};
