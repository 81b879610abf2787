// The structural check of an EFD ICMS/IPI file.

#include "support/EstruturaEfd.h"

#include <map>
#include <set>

namespace escrita::teste {

namespace EstruturaEfd_ {

// A register of the layout: its level, its parent and its field count (REG included) by the year
// from which it holds.
struct TRegistroLayout {
  // Doubles as the index into wPilha, so a child must sit exactly one level below its parent: C170
  // is 3 and C100 is 2.
  int Nivel;
  // An empty string, not null, means that no parent is checked, since the caller reads its first
  // character. Block openers and closers such as C001 and C990 use it.
  const char* Pai;
  // The reader keeps the last entry already in force, so the order matters. C500 has 27 fields
  // from 2009, 33 from 2020 and 40 from January 2022, so a file of December 2021 is held to 33.
  std::vector<std::pair<int, int>> CamposDesde;  // (year or YYYYMM, fields), ascending
};

// The table is built on the first call and shared by reference afterwards. A register that is not
// a key here is reported as unknown and takes no part in the other checks of its line.
const std::map<std::string, TRegistroLayout>& Layout() {
  static const std::map<std::string, TRegistroLayout> w{
      {"0000", {0, "", {{2009, 15}}}},
      {"0001", {1, "0000", {{2009, 2}}}},
      {"0002", {2, "0001", {{2020, 2}}}},
      {"0005", {2, "0001", {{2009, 10}}}},
      {"0015", {2, "0001", {{2009, 3}}}},
      {"0100", {2, "0001", {{2009, 14}}}},
      {"0150", {2, "0001", {{2009, 13}}}},
      {"0175", {3, "0150", {{2009, 4}}}},
      {"0190", {2, "0001", {{2009, 3}}}},
      {"0200", {2, "0001", {{2009, 12}, {2017, 13}}}},
      {"0205", {3, "0200", {{2009, 5}}}},
      {"0206", {3, "0200", {{2009, 2}}}},
      {"0210", {3, "0200", {{2009, 4}}}},
      {"0220", {3, "0200", {{2009, 3}, {2022, 4}}}},
      {"0221", {3, "0200", {{2023, 3}}}},
      {"0300", {2, "0001", {{2009, 7}}}},
      {"0305", {3, "0300", {{2009, 4}}}},
      {"0400", {2, "0001", {{2009, 3}}}},
      {"0450", {2, "0001", {{2009, 3}}}},
      {"0460", {2, "0001", {{2009, 3}}}},
      {"0500", {2, "0001", {{2009, 7}}}},
      {"0600", {2, "0001", {{2009, 4}}}},
      {"0990", {1, "", {{2009, 2}}}},
      {"B001", {1, "", {{2019, 2}}}},
      {"B470", {2, "B001", {{2019, 15}}}},
      {"B990", {1, "", {{2019, 2}}}},
      {"C001", {1, "", {{2009, 2}}}},
      {"C100", {2, "C001", {{2009, 29}}}},
      {"C101", {3, "C100", {{2016, 4}}}},
      {"C170", {3, "C100", {{2009, 37}, {2019, 38}}}},
      {"C190", {3, "C100", {{2009, 12}}}},
      {"C300", {2, "C001", {{2009, 11}}}},
      {"C320", {3, "C300", {{2009, 9}}}},
      {"C321", {4, "C320", {{2009, 10}}}},
      {"C350", {2, "C001", {{2009, 12}}}},
      {"C370", {3, "C350", {{2009, 7}}}},
      {"C390", {3, "C350", {{2009, 9}}}},
      {"C400", {2, "C001", {{2009, 5}}}},
      {"C405", {3, "C400", {{2009, 7}}}},
      {"C410", {4, "C405", {{2009, 3}}}},
      {"C420", {4, "C405", {{2009, 5}}}},
      {"C425", {5, "C420", {{2009, 7}}}},
      {"C460", {4, "C405", {{2009, 10}}}},
      {"C470", {5, "C460", {{2009, 11}}}},
      {"C480", {6, "C470", {{2023, 16}}}},
      {"C490", {4, "C405", {{2009, 8}}}},
      {"C500", {2, "C001", {{2009, 27}, {2020, 33}, {202201, 40}}}},
      {"C510", {3, "C500", {{2009, 21}}}},
      {"C590", {3, "C500", {{2009, 11}}}},
      {"C591", {4, "C590", {{2020, 3}}}},
      {"C595", {3, "C500", {{2009, 3}}}},
      {"C597", {4, "C595", {{2009, 8}}}},
      {"C800", {2, "C001", {{2012, 17}}}},
      {"C850", {3, "C800", {{2012, 8}}}},
      {"C860", {2, "C001", {{2012, 6}}}},
      {"C890", {3, "C860", {{2012, 8}}}},
      {"C990", {1, "", {{2009, 2}}}},
      {"D001", {1, "", {{2009, 2}}}},
      {"D100", {2, "D001", {{2009, 23}, {2018, 25}}}},
      {"D101", {3, "D100", {{2016, 4}}}},
      {"D110", {3, "D100", {{2009, 5}}}},
      {"D120", {4, "D110", {{2009, 5}}}},
      {"D130", {3, "D100", {{2009, 14}}}},
      {"D160", {3, "D100", {{2009, 8}}}},
      {"D161", {4, "D160", {{2009, 8}}}},
      {"D162", {4, "D160", {{2009, 10}}}},
      {"D190", {3, "D100", {{2009, 9}}}},
      {"D300", {2, "D001", {{2009, 20}}}},
      {"D301", {3, "D300", {{2009, 2}}}},
      {"D310", {3, "D300", {{2009, 5}}}},
      {"D350", {2, "D001", {{2009, 5}}}},
      {"D355", {3, "D350", {{2009, 7}}}},
      {"D365", {4, "D355", {{2009, 5}}}},
      {"D370", {5, "D365", {{2009, 6}}}},
      {"D390", {4, "D355", {{2009, 11}}}},
      {"D400", {2, "D001", {{2009, 16}}}},
      {"D410", {3, "D400", {{2009, 15}}}},
      {"D411", {4, "D410", {{2009, 2}}}},
      {"D420", {3, "D400", {{2009, 5}}}},
      {"D600", {2, "D001", {{2009, 18}}}},
      {"D610", {3, "D600", {{2009, 18}}}},
      {"D690", {3, "D600", {{2009, 11}}}},
      {"D695", {2, "D001", {{2009, 9}}}},
      {"D696", {3, "D695", {{2009, 11}}}},
      {"D500", {2, "D001", {{2009, 24}}}},
      {"D510", {3, "D500", {{2009, 20}}}},
      {"D530", {3, "D500", {{2009, 7}}}},
      {"D590", {3, "D500", {{2009, 11}}}},
      {"D990", {1, "", {{2009, 2}}}},
      {"E001", {1, "", {{2009, 2}}}},
      {"E100", {2, "E001", {{2009, 3}}}},
      {"E110", {3, "E100", {{2009, 15}}}},
      {"E111", {4, "E110", {{2009, 4}}}},
      {"E112", {5, "E111", {{2009, 6}}}},
      {"E113", {5, "E111", {{2009, 9}, {2017, 10}}}},
      {"E115", {4, "E110", {{2009, 4}}}},
      {"E116", {4, "E110", {{2009, 9}, {201102, 10}}}},
      {"E200", {2, "E001", {{2009, 4}}}},
      {"E210", {3, "E200", {{2009, 15}}}},
      {"E220", {4, "E210", {{2009, 4}}}},
      {"E230", {5, "E220", {{2009, 6}}}},
      {"E240", {5, "E220", {{2009, 9}, {2017, 10}}}},
      {"E250", {4, "E210", {{2009, 9}, {2011, 10}}}},
      {"E300", {2, "E001", {{2016, 4}}}},
      {"E310", {3, "E300", {{2016, 14}, {2017, 22}}}},
      {"E311", {4, "E310", {{2016, 4}}}},
      {"E312", {5, "E311", {{2016, 6}}}},
      {"E313", {5, "E311", {{2016, 10}}}},
      {"E316", {4, "E310", {{2016, 10}}}},
      {"E500", {2, "E001", {{2009, 4}}}},
      {"E510", {3, "E500", {{2009, 6}}}},
      {"E520", {3, "E500", {{2009, 8}}}},
      {"E530", {4, "E520", {{2009, 7}}}},
      {"E531", {5, "E530", {{2009, 9}, {2017, 10}}}},
      {"E990", {1, "", {{2009, 2}}}},
      {"G001", {1, "", {{2009, 2}}}},
      {"G110", {2, "G001", {{2009, 10}}}},
      {"G125", {3, "G110", {{2009, 10}}}},
      {"G126", {4, "G125", {{2009, 9}}}},
      {"G130", {4, "G125", {{2009, 8}, {2020, 9}}}},
      {"G140", {5, "G130", {{2009, 3}, {2020, 9}}}},
      {"G990", {1, "", {{2009, 2}}}},
      {"H001", {1, "", {{2009, 2}}}},
      {"H005", {2, "H001", {{2009, 4}}}},
      {"H010", {3, "H005", {{2009, 10}, {2015, 11}}}},
      {"H020", {4, "H010", {{2009, 4}}}},
      {"H030", {4, "H010", {{2009, 5}}}},
      {"H990", {1, "", {{2009, 2}}}},
      {"K001", {1, "", {{2016, 2}}}},
      {"K010", {2, "K001", {{2023, 2}}}},
      {"K100", {2, "K001", {{2016, 3}}}},
      {"K200", {3, "K100", {{2016, 6}}}},
      {"K210", {3, "K100", {{2017, 6}}}},
      {"K215", {4, "K210", {{2017, 3}}}},
      {"K220", {3, "K100", {{2016, 5}, {2018, 6}}}},
      {"K230", {3, "K100", {{2016, 6}}}},
      {"K235", {4, "K230", {{2016, 5}}}},
      {"K250", {3, "K100", {{2016, 4}}}},
      {"K255", {4, "K250", {{2016, 5}}}},
      {"K260", {3, "K100", {{2017, 7}}}},
      {"K265", {4, "K260", {{2017, 4}}}},
      {"K270", {3, "K100", {{2017, 8}}}},
      {"K275", {4, "K270", {{2017, 5}}}},
      {"K280", {3, "K100", {{2017, 7}}}},
      {"K290", {3, "K100", {{2017, 4}}}},
      {"K291", {4, "K290", {{2017, 3}}}},
      {"K292", {4, "K290", {{2017, 3}}}},
      {"K300", {3, "K100", {{2017, 2}}}},
      {"K301", {4, "K300", {{2017, 3}}}},
      {"K302", {4, "K300", {{2017, 3}}}},
      {"K990", {1, "", {{2016, 2}}}},
      {"1001", {1, "", {{2009, 2}}}},
      {"1010", {2, "1001", {{2012, 10}, {2019, 13}, {2020, 14}}}},
      {"1100", {2, "1001", {{2009, 12}}}},
      {"1105", {3, "1100", {{2009, 7}}}},
      {"1110", {4, "1105", {{2009, 10}}}},
      {"1200", {2, "1001", {{2009, 7}}}},
      {"1210", {3, "1200", {{2009, 5}}}},
      {"1250", {2, "1001", {{2020, 6}}}},
      {"1255", {3, "1250", {{2020, 7}}}},
      {"1300", {2, "1001", {{2009, 11}}}},
      {"1310", {3, "1300", {{2009, 10}, {202601, 11}}}},
      {"1320", {4, "1310", {{2009, 11}}}},
      {"1350", {2, "1001", {{2009, 5}}}},
      {"1360", {3, "1350", {{2009, 3}}}},
      {"1370", {3, "1350", {{2009, 4}}}},
      {"1400", {2, "1001", {{2009, 4}}}},
      {"1600", {2, "1001", {{2009, 4}}}},
      {"1601", {2, "1001", {{2022, 6}}}},
      {"1700", {2, "1001", {{2009, 8}}}},
      {"1710", {3, "1700", {{2009, 3}}}},
      {"1960", {2, "1001", {{2019, 13}}}},
      {"1970", {2, "1001", {{2019, 12}}}},
      {"1975", {3, "1970", {{2019, 5}}}},
      {"1980", {2, "1001", {{2019, 14}}}},
      {"1900", {2, "1001", {{2009, 3}}}},
      {"1910", {3, "1900", {{2009, 3}}}},
      {"1920", {4, "1910", {{2009, 13}}}},
      {"1921", {5, "1920", {{2009, 4}}}},
      {"1922", {6, "1921", {{2009, 6}}}},
      {"1923", {6, "1921", {{2009, 10}}}},
      {"1926", {5, "1920", {{2009, 10}}}},
      {"1990", {1, "", {{2009, 2}}}},
      {"9001", {1, "", {{2009, 2}}}},
      {"9900", {2, "9001", {{2009, 3}}}},
      {"9990", {1, "", {{2009, 2}}}},
      {"9999", {0, "", {{2009, 2}}}},
  };
  return w;
}

// Starts after the leading bar and keeps only text closed by a bar, so index 0 is the register:
// "|C100|0|" gives "C100" and "0". Field k of the layout is therefore c[k - 1] here, while
// CamposEfd puts it at index k. Text after the last bar is dropped, and an empty line gives no
// fields.
std::vector<std::string> Campos(const std::string& prLinha) {
  std::vector<std::string> w;
  size_t i = 1;
  while (i <= prLinha.size()) {
    const size_t j = prLinha.find('|', i);
    if (j == std::string::npos) break;
    w.push_back(prLinha.substr(i, j - i));
    i = j + 1;
  }
  return w;
}

// The position in the string is the order the blocks must take in the file. Character codes would
// not do, because block 1 comes after K. A letter that is not in the string gives -1.
int OrdemBloco(char prBloco) {
  static const std::string cOrdem = "0BCDEGHK19";
  const size_t w = cOrdem.find(prBloco);
  return w == std::string::npos ? -1 : static_cast<int>(w);
}

}  // namespace EstruturaEfd_

using namespace EstruturaEfd_;

// Only the CR LF pair splits, so a lone CR or LF stays inside its line and is left to
// ProblemasBytesEfd. An empty file gives no lines.
std::vector<std::string> LinhasEfd(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prBytes.size()) {
    const size_t j = prBytes.find("\r\n", i);
    // Text after the last CR LF is kept as a line of its own: "a" CR LF "b" gives two lines, while
    // "a" CR LF gives one, with no empty line after it.
    if (j == std::string::npos) {
      w.push_back(prBytes.substr(i));
      break;
    }
    w.push_back(prBytes.substr(i, j - i));
    i = j + 2;
  }
  return w;
}

std::vector<std::string> CamposEfd(const std::string& prLinha) {
  // Begins with one open field and opens another at each bar, so a line with n bars gives n + 1
  // fields. The empty piece before the first bar is what makes index 1 the register.
  std::vector<std::string> w(1);
  for (char c : prLinha)
    if (c == '|')
      w.emplace_back();
    else
      w.back() += c;
  return w;
}

// Picks out a few fields of one register so that a test can compare them as short strings. The
// result has one entry per matching line, and none when the register is absent.
std::vector<std::string> CamposRegistrosEfd(const std::string& prBytes, const std::string& prReg,
                                            const std::vector<int>& prCampos) {
  std::vector<std::string> w;
  for (const auto& l : LinhasEfd(prBytes)) {
    // Searching backwards from position 0 is a test for the start of the line. The bars on both
    // sides of the name make it match whole, so "C10" does not pick up the C100 lines.
    if (l.rfind("|" + prReg + "|", 0) != 0) continue;
    const auto c = CamposEfd(l);
    std::string r;
    for (int i : prCampos) r += (r.empty() ? "" : "|") + (static_cast<size_t>(i) < c.size() ? c[i] : std::string("?"));
    w.push_back(r);
  }
  return w;
}

// Looks at raw bytes, before the file is split, because LinhasEfd removes the CR LF pairs this has
// to judge. Positions in the messages count from 0. The EFD Contribuições check calls it too.
std::vector<std::string> ProblemasBytesEfd(const std::string& prBytes) {
  std::vector<std::string> p;
  // The size test comes first because the comparison starts two bytes before the end. An empty
  // file is reported here as well.
  if (prBytes.size() < 2 || prBytes.compare(prBytes.size() - 2, 2, "\r\n") != 0)
    p.push_back("o arquivo não termina em CR LF");
  for (size_t i = 0; i < prBytes.size(); ++i) {
    // Plain char may be signed, and then 0xC3 would be negative and the range tests below would
    // not match it.
    const unsigned char c = static_cast<unsigned char>(prBytes[i]);
    // An LF must have a CR just before it and a CR must have an LF just after it. Each half is
    // reported at its own byte, so LF followed by CR in the middle of a line gives two problems.
    if ((c == '\n' && (i == 0 || prBytes[i - 1] != '\r')) || (c == '\r' && (i + 1 >= prBytes.size() || prBytes[i + 1] != '\n')))
      p.push_back("quebra de linha que não é CR LF no byte " + std::to_string(i));
    // These values are control codes in Latin-1. Windows-1252 puts printable characters such as
    // curly quotes on many of them, so text written in that encoding is caught here.
    if (c >= 0x80 && c <= 0x9F) p.push_back("byte de controle fora do Latin-1 no byte " + std::to_string(i));
    // In UTF-8 the letters from U+00C0 to U+00FF, accented Portuguese ones among them, are 0xC3
    // and a byte from 0x80 to 0xBF. A "ç" arrives as C3 A7 and gives one problem. A "Ç" arrives as
    // C3 87 and gives two, since 0x87 is also in the control range.
    if (c == 0xC3 && i + 1 < prBytes.size() && static_cast<unsigned char>(prBytes[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(prBytes[i + 1]) <= 0xBF)
      p.push_back("texto em UTF-8 no byte " + std::to_string(i));
  }
  return p;
}

// One pass over the lines checks each against the layout and against what was read before it,
// while gathering counts. The totals and the codes declared late are compared after the pass, when
// the whole file is known. Most problems do not stop the check, so one run can list several.
std::vector<std::string> ProblemasEstruturaEfd(const std::string& prBytes) {
  std::vector<std::string> p;
  // Line indexes count from 0 inside the function and from 1 in the messages.
  auto Problema = [&](size_t prLinha, const std::string& prTexto) {
    p.push_back("linha " + std::to_string(prLinha + 1) + ": " + prTexto);
  };
  p = ProblemasBytesEfd(prBytes);
  const std::vector<std::string> wLinhas = LinhasEfd(prBytes);
  // Without a first line there is no period to choose the layout by, so this message is the whole
  // result, and it replaces the byte problems found above.
  if (wLinhas.empty()) return {"arquivo vazio"};
  int wAno = 0, wRef = 0;
  {
    // The fourth field of the 0000 is read as DDMMYYYY. "01032020" gives wAno 2020 and wRef
    // 202003, the two forms of date that the keys of CamposDesde are compared with.
    const auto c = Campos(wLinhas[0]);
    if (c.size() < 4 || c[0] != "0000" || c[3].size() != 8) return {"a primeira linha não é um 0000"};
    wAno = std::stoi(c[3].substr(4, 4));
    wRef = wAno * 100 + std::stoi(c[3].substr(2, 2));
  }
  // Lines per register, for the comparison with the 9900 lines. It counts known registers only,
  // 9999 and 9900 included.
  std::map<std::string, int> wQtd;
  std::map<char, int> wLinhasBloco;
  // Lines other than 0000, 9999, X001 and X990. They decide whether the block has data, and so
  // which indicator its X001 must carry.
  std::map<char, int> wLinhasDadosBloco;
  std::map<char, std::string> wIndicador;
  std::map<char, int> wEncerramento;
  // The register last seen at each level, down to the current line. It stands for the open branch
  // of the tree, in which a child looks for its parent one level up.
  std::vector<std::string> wPilha(5);
  // Codes collected while reading. Most uses are checked on the spot, so a code must be declared
  // on an earlier line than the one that names it.
  std::set<std::string> wParticipantes, wItens, wUnidades, wNaturezas, wObservacoes, wContas, wCentros;
  // Accounts (0300) and cost centres (0305) are declared after the goods that name them (0500, 0600).
  std::vector<std::pair<size_t, std::string>> wContasUsadas, wCentrosUsados;
  std::map<std::string, int> w9900;
  // -1 means the closing register has not been read. It can never equal a count of lines, so a
  // missing 9990 or 9999 shows up as a wrong total.
  int wQtd9990 = -1, wQtd9999 = -1;
  int wUltimoBloco = -1;
  std::string wModeloC100;
  for (size_t n = 0; n < wLinhas.size(); ++n) {
    const std::string& l = wLinhas[n];
    // Six characters is the length of "|0000|", the shortest line that holds a register. A
    // rejected line enters no register or block count, but it still counts in the total that 9999
    // is held to.
    if (l.size() < 6 || l.front() != '|' || l.back() != '|') {
      Problema(n, "linha fora do formato |REG|...|");
      continue;
    }
    const auto c = Campos(l);
    const std::string& wReg = c[0];
    // Past this test wReg has four characters, as the keys of the table do, so taking its first
    // character and the three after it below is sound.
    const auto r = Layout().find(wReg);
    if (r == Layout().end()) {
      Problema(n, "registro desconhecido " + wReg);
      continue;
    }
    ++wQtd[wReg];
    // Stays at -1 when the first entry is later than the file's period. The 1010 starts in 2012,
    // so one in a file of 2011 is reported as absent from the layout.
    int wEsperados = -1;
    // There is no early exit because the last entry in force must win. Keys above 9999 are year
    // and month and are compared with wRef, the others with wAno.
    for (const auto& [wDesde, wCampos] : r->second.CamposDesde)
      if ((wDesde > 9999 ? wRef : wAno) >= wDesde) wEsperados = wCampos;
    if (wEsperados < 0) Problema(n, wReg + " não existe no leiaute de " + std::to_string(wAno));
    else if (static_cast<int>(c.size()) != wEsperados)
      Problema(n, wReg + " com " + std::to_string(c.size()) + " campos, esperados " + std::to_string(wEsperados));
    const char wBloco = wReg[0];
    const int wOrdem = OrdemBloco(wBloco);
    // wUltimoBloco never goes back, so when a block comes late each of its lines is reported, not
    // just the first.
    if (wOrdem < wUltimoBloco) Problema(n, "bloco " + std::string(1, wBloco) + " fora da ordem");
    // Runs once for each block that advances the order. Blocks may be skipped without a problem
    // here, but the first line of one must be its X001, except for block 0, which the 0000 opens.
    if (wOrdem > wUltimoBloco) {
      wUltimoBloco = wOrdem;
      if (wReg != "0000" && wReg.substr(1) != "001") Problema(n, "o bloco " + std::string(1, wBloco) + " não abre com " + wBloco + "001");
    }
    const int wNivel = r->second.Nivel;
    // C480 and 1922 are at level 6 and need seven entries. New entries are empty, which matches no
    // parent.
    if (static_cast<size_t>(wNivel) >= wPilha.size()) wPilha.resize(wNivel + 1);  // the deepest registers (E112, G140)
    // The level is tested before it is used to index the entry above. The comparison is with the
    // register last seen at that level, so a C170 needs C100 to be the latest one at level 2.
    if (*r->second.Pai && (wNivel < 1 || wPilha[wNivel - 1] != r->second.Pai))
      Problema(n, wReg + " sem o registro pai " + r->second.Pai + " antes");
    wPilha[wNivel] = wReg;
    // Forgets the deeper levels of the previous branch. After C405, C420 and a new C405, a C425 is
    // reported, because the C420 belonged to the earlier C405.
    for (size_t k = wNivel + 1; k < wPilha.size(); ++k) wPilha[k].clear();
    // The 9999 comes after the 9990 in the file, so it is kept out here and added back when the
    // total of block 9 is compared.
    if (wReg != "9999") ++wLinhasBloco[wBloco];
    if (wReg.substr(1) == "001") wIndicador[wBloco] = c.size() > 1 ? c[1] : "";
    else if (wReg.substr(1) == "990") wEncerramento[wBloco] = c.size() > 1 ? std::stoi(c[1]) : -1;
    else if (wReg != "0000" && wReg != "9999") ++wLinhasDadosBloco[wBloco];
    if (wReg == "0150") wParticipantes.insert(c[1]);
    if (wReg == "0190") wUnidades.insert(c[1]);
    if (wReg == "0400") wNaturezas.insert(c[1]);
    // An empty account is accepted. The line index is kept with the code so that a problem found
    // after the loop still points to this line.
    if (wReg == "0300" && c.size() > 5 && !c[5].empty()) wContasUsadas.emplace_back(n, c[5]);
    if (wReg == "0305" && c.size() > 1) wCentrosUsados.emplace_back(n, c[1]);
    // The account code is the sixth field of the 0500, not the one after the register, and that of
    // the cost centre is the third field of the 0600.
    if (wReg == "0500" && c.size() > 5) wContas.insert(c[5]);
    if (wReg == "0600" && c.size() > 2) wCentros.insert(c[2]);
    if (wReg == "0460") wObservacoes.insert(c[1]);
    // The unit is looked up at once, so the 0190 lines must come before the 0200 that uses them.
    if (wReg == "0200") {
      wItens.insert(c[1]);
      if (c.size() > 5 && !wUnidades.count(c[5])) Problema(n, "0200 com unidade " + c[5] + " não declarada no 0190");
    }
    if (wReg == "C100") wModeloC100 = c.size() > 4 ? c[4] : "";
    // C101 (EC 87/2015) only under an NF-e, once per document.
    if (wReg == "C101" && wModeloC100 != "55") Problema(n, "C101 sob um C100 de modelo " + wModeloC100 + ", não 55");
    // Looking only at the line just before is enough to catch two in a row. The test on n keeps
    // the first line from reading before the start.
    if (wReg == "C101" && n > 0 && wLinhas[n - 1].rfind("|C101|", 0) == 0) Problema(n, "C101 repetido no documento");
    if (wReg == "C100" && c.size() > 3 && !c[3].empty() && !wParticipantes.count(c[3]))
      Problema(n, "C100 com participante " + c[3] + " não declarado no 0150");
    if (wReg == "D100" && c.size() > 3 && !c[3].empty() && !wParticipantes.count(c[3]))
      Problema(n, "D100 com participante " + c[3] + " não declarado no 0150");
    if (wReg == "D130")
      for (size_t k : {1u, 2u})
        if (c.size() > k && !c[k].empty() && !wParticipantes.count(c[k]))
          Problema(n, "D130 com participante " + c[k] + " não declarado no 0150");
    if (wReg == "D400" && c.size() > 1 && !c[1].empty() && !wParticipantes.count(c[1]))
      Problema(n, "D400 com participante " + c[1] + " não declarado no 0150");
    if (wReg == "D110" && c.size() > 2 && !c[2].empty() && !wItens.count(c[2]))
      Problema(n, "D110 com item " + c[2] + " não declarado no 0200");
    if (wReg == "D500" && c.size() > 3 && !c[3].empty() && !wParticipantes.count(c[3]))
      Problema(n, "D500 com participante " + c[3] + " não declarado no 0150");
    // The item is required, so an empty one is reported, while an empty unit passes.
    if (wReg == "D510" && c.size() > 5) {
      if (!wItens.count(c[2])) Problema(n, "D510 com item " + c[2] + " não declarado no 0200");
      if (!c[5].empty() && !wUnidades.count(c[5])) Problema(n, "D510 com unidade " + c[5] + " não declarada no 0190");
    }
    if (wReg == "1300" && c.size() > 1 && !wItens.count(c[1]))
      Problema(n, "1300 com item " + c[1] + " não declarado no 0200");
    if (wReg == "1370" && c.size() > 2 && !wItens.count(c[2]))
      Problema(n, "1370 com item " + c[2] + " não declarado no 0200");
    if (wReg == "1923" && c.size() > 7) {
      if (!c[1].empty() && !wParticipantes.count(c[1])) Problema(n, "1923 com participante " + c[1] + " não declarado no 0150");
      if (!c[7].empty() && !wItens.count(c[7])) Problema(n, "1923 com item " + c[7] + " não declarado no 0200");
    }
    if ((wReg == "1600" || wReg == "1601") && c.size() > 1 && !c[1].empty() && !wParticipantes.count(c[1]))
      Problema(n, wReg + " com participante " + c[1] + " não declarado no 0150");
    if (wReg == "1601" && c.size() > 2 && !c[2].empty() && !wParticipantes.count(c[2]))
      Problema(n, "1601 com participante " + c[2] + " não declarado no 0150");
    // Item and unit are both required here, unlike the nature, which is checked only when filled.
    if (wReg == "C170" && c.size() > 5) {
      if (!wItens.count(c[2])) Problema(n, "C170 com item " + c[2] + " não declarado no 0200");
      if (!wUnidades.count(c[5])) Problema(n, "C170 com unidade " + c[5] + " não declarada no 0190");
      if (c.size() > 11 && !c[11].empty() && !wNaturezas.count(c[11]))
        Problema(n, "C170 com natureza " + c[11] + " não declarada no 0400");
    }
    if (wReg == "C321" && c.size() > 3) {
      if (!wItens.count(c[1])) Problema(n, "C321 com item " + c[1] + " não declarado no 0200");
      if (!c[3].empty() && !wUnidades.count(c[3])) Problema(n, "C321 com unidade " + c[3] + " não declarada no 0190");
    }
    if (wReg == "C370" && c.size() > 4) {
      if (!wItens.count(c[2])) Problema(n, "C370 com item " + c[2] + " não declarado no 0200");
      if (!wUnidades.count(c[4])) Problema(n, "C370 com unidade " + c[4] + " não declarada no 0190");
    }
    // These three carry the same pair of codes in different places, so the index is chosen by
    // register: the item is c[2] in C510 and c[1] in the other two, and the unit is c[3] in C425,
    // c[4] in C470 and c[5] in C510.
    if ((wReg == "C425" || wReg == "C470" || wReg == "C510") && c.size() > 5) {
      const std::string& wItem = c[wReg == "C510" ? 2 : 1];
      if (!wItens.count(wItem)) Problema(n, wReg + " com item " + wItem + " não declarado no 0200");
      const std::string& wUnid = c[wReg == "C425" ? 3 : wReg == "C470" ? 4 : 5];
      if (!wUnid.empty() && !wUnidades.count(wUnid)) Problema(n, wReg + " com unidade " + wUnid + " não declarada no 0190");
    }
    // The unit of an ECF item's ST complement, and of a fixed asset's item (from 2020).
    if (wReg == "C480" && c.size() > 3 && !c[3].empty() && !wUnidades.count(c[3]))
      Problema(n, "C480 com unidade " + c[3] + " não declarada no 0190");
    // The size test also lets through the three-field form that holds before 2020, which has no
    // unit.
    if (wReg == "G140" && c.size() > 4 && !c[4].empty() && !wUnidades.count(c[4]))
      Problema(n, "G140 com unidade " + c[4] + " não declarada no 0190");
    // The observation code is the last field of this register and is optional. The same pattern
    // serves D390, C390, C590, C850 and C190 below, each with its own index.
    if (wReg == "C490" && c.size() > 7 && !c[7].empty() && !wObservacoes.count(c[7]))
      Problema(n, "C490 com observação " + c[7] + " não declarada no 0460");
    if (wReg == "D390" && c.size() > 10 && !c[10].empty() && !wObservacoes.count(c[10]))
      Problema(n, "D390 com observação " + c[10] + " não declarada no 0460");
    if (wReg == "C390" && c.size() > 8 && !c[8].empty() && !wObservacoes.count(c[8]))
      Problema(n, "C390 com observação " + c[8] + " não declarada no 0460");
    if (wReg == "C500" && c.size() > 3 && !c[3].empty() && !wParticipantes.count(c[3]))
      Problema(n, "C500 com participante " + c[3] + " não declarado no 0150");
    if (wReg == "C590" && c.size() > 10 && !c[10].empty() && !wObservacoes.count(c[10]))
      Problema(n, "C590 com observação " + c[10] + " não declarada no 0460");
    if (wReg == "C850" && c.size() > 7 && !c[7].empty() && !wObservacoes.count(c[7]))
      Problema(n, "C850 com observação " + c[7] + " não declarada no 0460");
    // Here the observation is what the register is about, so an empty code is reported too.
    if (wReg == "C595" && c.size() > 1 && !wObservacoes.count(c[1]))
      Problema(n, "C595 com observação " + c[1] + " não declarada no 0460");
    if (wReg == "C597" && c.size() > 3 && !c[3].empty() && !wItens.count(c[3]))
      Problema(n, "C597 com item " + c[3] + " não declarado no 0200");
    if (wReg == "C190" && c.size() > 11 && !c[11].empty() && !wObservacoes.count(c[11]))
      Problema(n, "C190 com observação " + c[11] + " não declarada no 0460");
    if (wReg == "9900" && c.size() > 2) w9900[c[1]] = std::stoi(c[2]);
    if (wReg == "9990" && c.size() > 1) wQtd9990 = std::stoi(c[1]);
    if (wReg == "9999" && c.size() > 1) wQtd9999 = std::stoi(c[1]);
  }
  // Both lists wait until now because the declarations may follow the use. These problems
  // therefore come after those of later lines in the result.
  for (const auto& [n, wConta] : wContasUsadas)
    if (!wContas.count(wConta)) Problema(n, "0300 com conta " + wConta + " não declarada no 0500");
  for (const auto& [n, wCentro] : wCentrosUsados)
    if (!wCentros.count(wCentro)) Problema(n, "0305 com centro de custo " + wCentro + " não declarado no 0600");
  for (const auto& [wBloco, wQtdLinhas] : wLinhasBloco) {
    const std::string b(1, wBloco);
    if (wBloco == '9') {
      // The count held here has 9001, the 9900 lines and 9990 itself, and the one added is the
      // 9999. With ten 9900 lines it is 12, and the 9990 must say 13.
      if (wQtd9990 != wQtdLinhas + 1) p.push_back("9990 diz " + std::to_string(wQtd9990) + ", o bloco 9 tem " + std::to_string(wQtdLinhas + 1));
      continue;
    }
    // Presence is tested first, so that a missing X990 gets its own message instead of a
    // comparison with a made-up zero.
    if (!wEncerramento.count(wBloco)) p.push_back("bloco " + b + " sem " + b + "990");
    else if (wEncerramento[wBloco] != wQtdLinhas)
      p.push_back(b + "990 diz " + std::to_string(wEncerramento[wBloco]) + ", o bloco tem " + std::to_string(wQtdLinhas));
    // Block 0 counts as having data even when it holds only its opening and closing lines. For the
    // others, a block with no data line gets a zero from the map.
    const bool wDados = wBloco == '0' ? true : wLinhasDadosBloco[wBloco] > 0;
    // "0" says the block has data and "1" that it has none. If the X001 was missing the indicator
    // is empty and is reported here.
    if (wIndicador[wBloco] != (wDados ? "0" : "1"))
      p.push_back(b + "001 com indicador " + wIndicador[wBloco] + (wDados ? " num bloco com dados" : " num bloco sem dados"));
  }
  // Covers the registers found in the file. One with no 9900 is compared as -1, and the 9900
  // register needs a 9900 line for itself.
  for (const auto& [wReg, wN] : wQtd) {
    const int wDeclarado = w9900.count(wReg) ? w9900[wReg] : -1;
    if (wDeclarado != wN) p.push_back("9900 de " + wReg + " diz " + std::to_string(wDeclarado) + ", há " + std::to_string(wN));
  }
  // The other direction: a 9900 that names a register with no counted line, which includes a name
  // the layout does not know.
  for (const auto& [wReg, wN] : w9900)
    if (!wQtd.count(wReg)) p.push_back("9900 de " + wReg + " sem linhas desse registro");
  if (wQtd9999 != static_cast<int>(wLinhas.size()))
    p.push_back("9999 diz " + std::to_string(wQtd9999) + ", o arquivo tem " + std::to_string(wLinhas.size()));
  return p;
}

}  // namespace escrita::teste
