#pragma once
// The anonymizer's command line: the standard flags, "noui", and the positional input and
// output file names used with it.
#include "anonymizer/ValueArg.h"
#include "commandline/FileNameValueT.h"
#include "commandline/FlagArg.h"
#include "commandline/StandardCommandLineParser.h"

class VorAnonCommandLineParser : public StandardCommandLineParser {
  public:
    VorAnonCommandLineParser();

    std::string GetVersionText() const override;

    FlagArg noui;
    ValueArg<FileNameValueT> infile;
    ValueArg<FileNameValueT> outfile;
};
