#pragma once
// Line writer of 8-bit text files: an append-only list of lines, each converted to the writer's
// code page (Windows-1252 unless chosen otherwise) as it is added. A character the code page
// lacks becomes its closest Latin form or "?", never an error. SaveToFile writes every line
// followed by the line break (CR LF unless chosen otherwise; the last line too) and leaves the
// writer empty.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Encoding.h"

namespace escrita {

class TStrings;

class TStringListWriter : public TComponent {
  KVT_CLASS(TStringListWriter, TComponent)

public:
  explicit TStringListWriter(TComponent* prOwner = nullptr, TTextEncoding prEncoding = teWindows1252);

  // Keep the blanks at the end of the lines when saving. When false (the default), SaveToFile
  // writes each line without its trailing blanks.
  bool FMantemEspacos = false;

  // Adds one line (UTF-8 text) converted to the code page; answers its index.
  int Add(std::string_view prLinha);
  // Appends the lines of another writer (re-encoded when its code page differs).
  void AddStrings(const TStringListWriter& prOrigem);
  // Appends the lines of a string list, in order.
  void Add_StringList(const TStrings& prOrigem);
  void Clear();
  int Count() const { return static_cast<int>(FFins.size()); }
  // The 8-bit bytes of line prIndex; raises Exception out of range.
  std::string_view Strings(int prIndex) const;

  TTextEncoding Encoding() const { return FEncoding; }
  // Changing the code page applies to the lines added from then on.
  void SetEncoding(TTextEncoding prEncoding) { FEncoding = prEncoding; }
  const std::string& LineBreak() const { return FQuebraLinha; }
  void SetLineBreak(std::string prQuebraLinha) { FQuebraLinha = std::move(prQuebraLinha); }

  // Writes (replaces) the file, then empties the writer. When the file cannot be written,
  // raises Exception and keeps the lines.
  void SaveToFile(const std::string& prFileName);
  // Writes the lines to the stream, then empties the writer.
  void SaveToStream(std::ostream& prStream);

private:
  void WriteTo(std::ostream& prStream) const;

  std::string FDados;         // the lines' bytes, one after the other
  std::vector<size_t> FFins;  // end offset of each line in FDados
  TTextEncoding FEncoding;
  std::string FQuebraLinha = "\r\n";
};

}  // namespace escrita
