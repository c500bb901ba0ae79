/*
 * Builds the anonymizer's command line by registering the noui flag as a named argument and infile
 * then outfile as positional ones, and supplies the version text.
 */
#include "anonymizer/VorAnonCommandLineParser.h"

#include "commandline/ProgramVersion.h"

VorAnonCommandLineParser::VorAnonCommandLineParser()
    : noui({"noui"}, "Don't show user interface."),
      infile({"infile"}, "Input file name. (Only valid if /noui is specified.)", "value"),
      outfile({"outfile"}, "Output file name. (Only valid if /noui is specified.)", "value") {
    AddNamed(noui);
    AddPositional(infile);
    AddPositional(outfile);
}

std::string VorAnonCommandLineParser::GetVersionText() const {
    return FormatVersionText({"Tool for removing personal identifiable information from VOR files.",
                              ProjectVersion(), "Copyright (c) Tavrolin Vidavov"});
}
