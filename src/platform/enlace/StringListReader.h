#pragma once
// Line reader of text files: the whole file is read into memory, then walked with First, Next
// and Prior. Lines end with CR LF, LF or a lone CR; a line break at the very end does not make an
// extra empty line. Text is decoded to UTF-8: valid UTF-8 is UTF-8, anything else Windows-1252,
// unless an encoding is given; a UTF-8 byte-order mark is dropped.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Encoding.h"

namespace escrita {

class TStringListReader : public TComponent {
  KVT_CLASS(TStringListReader, TComponent)

public:
  explicit TStringListReader(TComponent* prOwner = nullptr);

  // Replace the lines and go to the first one. A file that cannot be read raises Exception.
  void LoadFromFile(const std::string& prFileName, TTextEncoding prEncoding = teAuto);
  void LoadFromStream(std::istream& prStream, TTextEncoding prEncoding = teAuto);
  // Lines of a text already in memory (bytes, decoded by the same rules).
  void LoadFromBytes(std::string_view prBytes, TTextEncoding prEncoding = teAuto);
  void Clear();

  // FEof is true when there is no current line: an empty reader, or Next past the last line.
  void First();
  void Next();
  void Prior();  // back one line (not before the first); leaves the end
  bool FEof = true;

  // The current line; "" at the end.
  const std::string& GetStr() const;
  // The line numbered prIndex (0-based); "" out of range.
  const std::string& GetStr(int prIndex) const;
  int GetCount() const { return static_cast<int>(FLinhas.size()); }
  // 0-based number of the current line (GetCount() at the end).
  int GetIndex() const { return FIndex; }
  // The encoding the last load read the bytes with (teUTF8 or the one given / found).
  TTextEncoding Encoding() const { return FEncoding; }

private:
  std::vector<std::string> FLinhas;
  int FIndex = 0;
  TTextEncoding FEncoding = teUTF8;
};

}  // namespace escrita
