#pragma once
// The private folder a printout waits in while the print command takes it for a queue: made
// for the user alone in the temporary folder, and removed with the printout when the job
// ends, and also when a signal ends the viewer at once meanwhile (TemporaryFileSweep): the
// printout holds the patient's name.
#include <string>

class PrintSpool {
  public:
    // Makes the folder in `temporaryFolder`; without it IsValid() is false and Error() says
    // why.
    explicit PrintSpool(const std::string& temporaryFolder);
    ~PrintSpool();
    PrintSpool(const PrintSpool&) = delete;
    PrintSpool& operator=(const PrintSpool&) = delete;

    bool IsValid() const { return !folder_.empty(); }
    const std::string& Folder() const { return folder_; }
    // Where the printout goes: "printout.pdf" in the folder.
    const std::string& Printout() const { return printout_; }
    int Error() const { return error_; }

  private:
    std::string folder_;
    std::string printout_;
    int folderSlot_ = -1;
    int error_ = 0;
};
