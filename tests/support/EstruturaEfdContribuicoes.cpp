// The structural check of an EFD Contribuições file.

#include "support/EstruturaEfdContribuicoes.h"

#include <map>
#include <set>

#include "support/EstruturaEfd.h"

namespace escrita::teste {

namespace EstruturaEfdContribuicoes_ {

// A register of the layout: its level, its parent and its field count (REG included) by the
// layout version (COD_VER) from which it holds.
struct TRegistroLayout {
  // Used as the index into wPilha, with the parent one level above. Documents are at level 3 here,
  // under the X010 of their establishment, so C100 is 3 and C170 is 4.
  int Nivel;
  // Empty, never null, when no parent is to be checked, as for the X001 and X990 lines.
  const char* Pai;
  // Keys must ascend because the last one reached by the file's version wins. The 0110 has 4
  // fields from version 1 and 5 from version 3, so a file of version 2 is held to 4.
  std::vector<std::pair<int, int>> CamposDesde;  // (COD_VER, fields), ascending
};

// The counts depend on the version alone. The one that also depends on the period, D500, is
// adjusted by the caller after the lookup.
const std::map<std::string, TRegistroLayout>& Layout() {
  static const std::map<std::string, TRegistroLayout> w{
      {"0000", {0, "", {{1, 14}}}},
      {"0001", {1, "0000", {{1, 2}}}},
      {"0035", {2, "0001", {{3, 4}}}},
      {"0100", {2, "0001", {{1, 14}}}},
      {"0110", {2, "0001", {{1, 4}, {3, 5}}}},
      {"0111", {3, "0110", {{1, 6}}}},
      {"0120", {2, "0001", {{5, 3}}}},
      {"0140", {2, "0001", {{1, 9}}}},
      {"0145", {3, "0140", {{3, 6}}}},
      {"0150", {3, "0140", {{1, 13}}}},
      {"0190", {3, "0140", {{1, 3}}}},
      {"0200", {3, "0140", {{1, 12}}}},
      {"0205", {4, "0200", {{1, 5}}}},
      {"0206", {4, "0200", {{1, 2}}}},
      {"0208", {4, "0200", {{1, 4}}}},
      {"0400", {3, "0140", {{1, 3}}}},
      {"0450", {3, "0140", {{1, 3}}}},
      {"0500", {2, "0001", {{1, 9}}}},
      {"0600", {2, "0001", {{1, 4}}}},
      {"0900", {2, "0001", {{5, 15}}}},
      {"0990", {1, "", {{1, 2}}}},
      {"A001", {1, "", {{1, 2}}}},
      {"A010", {2, "A001", {{1, 2}}}},
      {"A100", {3, "A010", {{1, 21}}}},
      {"A110", {4, "A100", {{1, 3}}}},
      {"A111", {4, "A100", {{1, 3}}}},
      {"A120", {4, "A100", {{1, 9}}}},
      {"A170", {4, "A100", {{1, 18}}}},
      {"A990", {1, "", {{1, 2}}}},
      {"C001", {1, "", {{1, 2}}}},
      {"C010", {2, "C001", {{1, 3}}}},
      {"C100", {3, "C010", {{1, 29}}}},
      {"C110", {4, "C100", {{1, 3}}}},
      {"C111", {4, "C100", {{1, 3}}}},
      {"C120", {4, "C100", {{1, 6}}}},
      {"C170", {4, "C100", {{1, 37}}}},
      {"C175", {4, "C100", {{2, 18}}}},
      {"C180", {3, "C010", {{1, 8}}}},
      {"C181", {4, "C180", {{1, 11}}}},
      {"C185", {4, "C180", {{1, 11}}}},
      {"C188", {4, "C180", {{1, 3}}}},
      {"C190", {3, "C010", {{1, 8}}}},
      {"C191", {4, "C190", {{1, 12}}}},
      {"C195", {4, "C190", {{1, 12}}}},
      {"C198", {4, "C190", {{1, 3}}}},
      {"C199", {4, "C190", {{1, 6}}}},
      {"C380", {3, "C010", {{1, 8}}}},
      {"C381", {4, "C380", {{1, 10}}}},
      {"C385", {4, "C380", {{1, 10}}}},
      {"C395", {3, "C010", {{1, 8}}}},
      {"C396", {4, "C395", {{1, 14}}}},
      {"C400", {3, "C010", {{1, 5}}}},
      {"C405", {4, "C400", {{1, 7}}}},
      {"C481", {5, "C405", {{1, 10}}}},
      {"C485", {5, "C405", {{1, 10}}}},
      {"C489", {4, "C400", {{1, 3}}}},
      {"C490", {3, "C010", {{1, 4}}}},
      {"C491", {4, "C490", {{1, 11}}}},
      {"C495", {4, "C490", {{1, 11}}}},
      {"C499", {4, "C490", {{1, 3}}}},
      {"C500", {3, "C010", {{1, 14}, {6, 15}}}},
      {"C501", {4, "C500", {{1, 8}}}},
      {"C505", {4, "C500", {{1, 8}}}},
      {"C509", {4, "C500", {{1, 3}}}},
      {"C600", {3, "C010", {{1, 22}}}},
      {"C601", {4, "C600", {{1, 7}}}},
      {"C605", {4, "C600", {{1, 7}}}},
      {"C609", {4, "C600", {{1, 3}}}},
      {"C800", {3, "C010", {{2, 17}}}},
      {"C810", {4, "C800", {{2, 13}}}},
      {"C820", {4, "C800", {{2, 13}}}},
      {"C830", {4, "C800", {{2, 3}}}},
      {"C860", {3, "C010", {{2, 6}}}},
      {"C870", {4, "C860", {{2, 14}}}},
      {"C880", {4, "C860", {{2, 14}}}},
      {"C890", {4, "C860", {{2, 3}}}},
      {"C990", {1, "", {{1, 2}}}},
      {"D001", {1, "", {{1, 2}}}},
      {"D010", {2, "D001", {{1, 2}}}},
      {"D100", {3, "D010", {{1, 23}}}},
      {"D101", {4, "D100", {{1, 9}}}},
      {"D105", {4, "D100", {{1, 9}}}},
      {"D111", {4, "D100", {{1, 3}}}},
      {"D200", {3, "D010", {{1, 11}}}},
      {"D201", {4, "D200", {{1, 7}}}},
      {"D205", {4, "D200", {{1, 7}}}},
      {"D209", {4, "D200", {{1, 3}}}},
      {"D300", {3, "D010", {{1, 19}}}},
      {"D309", {4, "D300", {{1, 3}}}},
      {"D350", {3, "D010", {{1, 23}}}},
      {"D359", {4, "D350", {{1, 3}}}},
      {"D500", {3, "D010", {{1, 22}}}},
      {"D501", {4, "D500", {{1, 8}}}},
      {"D505", {4, "D500", {{1, 8}}}},
      {"D509", {4, "D500", {{1, 3}}}},
      {"D600", {3, "D010", {{1, 19}}}},
      {"D601", {4, "D600", {{1, 9}}}},
      {"D605", {4, "D600", {{1, 9}}}},
      {"D609", {4, "D600", {{1, 3}}}},
      {"D990", {1, "", {{1, 2}}}},
      {"F001", {1, "", {{1, 2}}}},
      {"F010", {2, "F001", {{1, 2}}}},
      {"F100", {3, "F010", {{1, 19}}}},
      {"F111", {4, "F100", {{1, 3}}}},
      {"F120", {3, "F010", {{1, 18}}}},
      {"F129", {4, "F120", {{1, 3}}}},
      {"F130", {3, "F010", {{1, 21}}}},
      {"F139", {4, "F130", {{1, 3}}}},
      {"F150", {3, "F010", {{1, 14}}}},
      {"F200", {3, "F010", {{1, 22}}}},
      {"F205", {4, "F200", {{1, 18}}}},
      {"F210", {4, "F200", {{1, 11}}}},
      {"F211", {4, "F200", {{1, 3}}}},
      {"F500", {3, "F010", {{2, 16}}}},
      {"F509", {4, "F500", {{2, 3}}}},
      {"F510", {3, "F010", {{2, 16}}}},
      {"F519", {4, "F510", {{2, 3}}}},
      {"F525", {3, "F010", {{2, 11}}}},
      {"F550", {3, "F010", {{2, 16}}}},
      {"F559", {4, "F550", {{2, 3}}}},
      {"F560", {3, "F010", {{2, 16}}}},
      {"F569", {4, "F560", {{2, 3}}}},
      {"F600", {3, "F010", {{1, 11}}}},
      {"F700", {3, "F010", {{1, 8}}}},
      {"F800", {3, "F010", {{1, 9}}}},
      {"F990", {1, "", {{1, 2}}}},
      {"I001", {1, "", {{3, 2}}}},
      {"I010", {2, "I001", {{3, 4}}}},
      {"I100", {3, "I010", {{3, 12}}}},
      {"I199", {4, "I100", {{3, 3}}}},
      {"I200", {4, "I100", {{3, 6}}}},
      {"I299", {5, "I200", {{3, 3}}}},
      {"I300", {5, "I200", {{3, 5}}}},
      {"I399", {6, "I300", {{3, 3}}}},
      {"I990", {1, "", {{3, 2}}}},
      {"M001", {1, "", {{1, 2}}}},
      {"M100", {2, "M001", {{1, 15}}}},
      {"M105", {3, "M100", {{1, 10}}}},
      {"M110", {3, "M100", {{1, 7}}}},
      {"M115", {4, "M110", {{4, 9}}}},
      {"M200", {2, "M001", {{1, 13}}}},
      {"M205", {3, "M200", {{1, 4}}}},
      {"M210", {3, "M200", {{1, 13}, {5, 16}}}},
      {"M211", {4, "M210", {{1, 6}}}},
      {"M215", {4, "M210", {{5, 10}}}},
      {"M220", {4, "M210", {{1, 7}}}},
      {"M225", {5, "M220", {{4, 9}}}},
      {"M230", {4, "M210", {{1, 7}}}},
      {"M300", {2, "M001", {{1, 8}}}},
      {"M350", {2, "M001", {{1, 6}}}},
      {"M400", {2, "M001", {{1, 5}}}},
      {"M410", {3, "M400", {{1, 5}}}},
      {"M500", {2, "M001", {{1, 15}}}},
      {"M505", {3, "M500", {{1, 10}}}},
      {"M510", {3, "M500", {{1, 7}}}},
      {"M515", {4, "M510", {{4, 9}}}},
      {"M600", {2, "M001", {{1, 13}}}},
      {"M605", {3, "M600", {{1, 4}}}},
      {"M610", {3, "M600", {{1, 13}, {5, 16}}}},
      {"M611", {4, "M610", {{1, 6}}}},
      {"M615", {4, "M610", {{5, 10}}}},
      {"M620", {4, "M610", {{1, 7}}}},
      {"M625", {5, "M620", {{4, 9}}}},
      {"M630", {4, "M610", {{1, 7}}}},
      {"M700", {2, "M001", {{1, 8}}}},
      {"M800", {2, "M001", {{1, 5}}}},
      {"M810", {3, "M800", {{1, 5}}}},
      {"M990", {1, "", {{1, 2}}}},
      {"P001", {1, "", {{2, 2}}}},
      {"P010", {2, "P001", {{2, 2}}}},
      {"P100", {3, "P010", {{2, 12}}}},
      {"P110", {4, "P100", {{2, 5}}}},
      {"P199", {4, "P100", {{2, 3}}}},
      {"P200", {2, "P001", {{2, 7}}}},
      {"P210", {3, "P200", {{2, 7}}}},
      {"P990", {1, "", {{2, 2}}}},
      {"1001", {1, "", {{1, 2}}}},
      {"1010", {2, "1001", {{1, 7}}}},
      {"1020", {2, "1001", {{1, 4}}}},
      {"1100", {2, "1001", {{1, 18}}}},
      {"1300", {2, "1001", {{1, 8}}}},
      {"1500", {2, "1001", {{1, 18}}}},
      {"1700", {2, "1001", {{1, 8}}}},
      {"1800", {2, "1001", {{1, 9}}}},
      {"1809", {3, "1800", {{1, 3}}}},
      {"1900", {2, "1001", {{2, 13}}}},
      {"1990", {1, "", {{1, 2}}}},
      {"9001", {1, "", {{1, 2}}}},
      {"9900", {2, "9001", {{1, 3}}}},
      {"9990", {1, "", {{1, 2}}}},
      {"9999", {0, "", {{1, 2}}}},
  };
  return w;
}

// This file kind has its own blocks and order, with A, F, I, M and P, so the function is not
// shared with the EFD ICMS/IPI one. An unlisted letter gives -1.
int OrdemBloco(char prBloco) {
  static const std::string cOrdem = "0ACDFIMP19";
  const size_t w = cOrdem.find(prBloco);
  return w == std::string::npos ? -1 : static_cast<int>(w);
}

// What an establishment (0140) declares: participants, items, units, natures and texts.
struct TCadastros {
  // Each establishment has its own sets, so the same code may be declared under two 0140 lines,
  // and a document may use only those of its own establishment.
  std::set<std::string> Participantes, Itens, Unidades, Naturezas, Textos;
};

// A field of a document line that names a code of block 0: its position (REG is 1) and the kind.
enum TTipoCodigo { tcParticipante, tcItem, tcUnidade, tcNatureza, tcTexto, tcConta };
struct TReferencia {
  // Counted as the layout counts, with the register as 1, which is the numbering the Campo helpers
  // of both functions below expect.
  int Campo;
  TTipoCodigo Tipo;
};

// Holds only the fields that are checked against block 0, and a register with no entry has none
// looked up. Both functions below read it, so a participant added here also reaches
// ParticipantesEfdContribuicoes.
const std::map<std::string, std::vector<TReferencia>>& Referencias() {
  static const std::map<std::string, std::vector<TReferencia>> w{
      {"A100", {{4, tcParticipante}}},
      {"A110", {{2, tcTexto}}},
      {"A170", {{3, tcItem}, {17, tcConta}}},
      {"C100", {{4, tcParticipante}}},
      {"C110", {{2, tcTexto}}},
      {"C170", {{3, tcItem}, {6, tcUnidade}, {12, tcNatureza}, {37, tcConta}}},
      {"C175", {{17, tcConta}}},
      {"C181", {{11, tcConta}}},
      {"C185", {{11, tcConta}}},
      {"C191", {{12, tcConta}}},
      {"C195", {{12, tcConta}}},
      {"C381", {{10, tcConta}}},
      {"C385", {{10, tcConta}}},
      {"C395", {{3, tcParticipante}}},
      {"C396", {{2, tcItem}, {14, tcConta}}},
      {"C481", {{10, tcConta}}},
      {"C485", {{10, tcConta}}},
      {"C491", {{11, tcConta}}},
      {"C495", {{11, tcConta}}},
      {"C500", {{2, tcParticipante}}},
      {"C501", {{8, tcConta}}},
      {"C505", {{8, tcConta}}},
      {"C601", {{7, tcConta}}},
      {"C605", {{7, tcConta}}},
      {"C810", {{13, tcConta}}},
      {"C820", {{13, tcConta}}},
      {"C870", {{14, tcConta}}},
      {"C880", {{14, tcConta}}},
      {"D100", {{4, tcParticipante}}},
      {"D101", {{9, tcConta}}},
      {"D105", {{9, tcConta}}},
      {"D201", {{7, tcConta}}},
      {"D205", {{7, tcConta}}},
      {"D300", {{19, tcConta}}},
      {"D350", {{23, tcConta}}},
      {"D500", {{4, tcParticipante}}},
      {"D501", {{8, tcConta}}},
      {"D505", {{8, tcConta}}},
      {"D601", {{9, tcConta}}},
      {"D605", {{9, tcConta}}},
      {"F100", {{3, tcParticipante}, {4, tcItem}, {17, tcConta}}},
      {"F120", {{16, tcConta}}},
      {"F130", {{19, tcConta}}},
      {"F150", {{14, tcConta}}},
      {"F500", {{15, tcConta}}},
      {"F510", {{15, tcConta}}},
      {"F525", {{11, tcConta}}},
      {"F550", {{15, tcConta}}},
      {"F560", {{15, tcConta}}},
      {"I200", {{5, tcConta}}},
      {"I300", {{4, tcConta}}},
      {"M115", {{8, tcConta}}},
      {"M215", {{8, tcConta}}},
      {"M225", {{8, tcConta}}},
      {"M400", {{4, tcConta}}},
      {"M410", {{4, tcConta}}},
      {"M515", {{8, tcConta}}},
      {"M615", {{8, tcConta}}},
      {"M625", {{8, tcConta}}},
      {"M800", {{4, tcConta}}},
      {"M810", {{4, tcConta}}},
      {"P100", {{11, tcConta}}},
  };
  return w;
}

}  // namespace EstruturaEfdContribuicoes_

// Follows the pattern of ProblemasEstruturaEfd, with two differences that shape the code: the
// layout is chosen by version, and codes are looked up in the establishment that the current X010
// names.
std::vector<std::string> ProblemasEstruturaEfdContribuicoes(const std::string& prBytes) {
  namespace n = EstruturaEfdContribuicoes_;
  using n::TCadastros;
  using n::TReferencia;
  std::vector<std::string> p;
  auto Problema = [&](size_t prLinha, const std::string& prTexto) {
    p.push_back("linha " + std::to_string(prLinha + 1) + ": " + prTexto);
  };
  p = ProblemasBytesEfd(prBytes);
  // Not const, because the next step may remove the last line.
  std::vector<std::string> wLinhas = LinhasEfd(prBytes);
  // LinhasEfd gives an empty last line only when the file ends in two CR LF. That line is dropped,
  // so it is neither reported nor counted for the 9999, and a file with nothing but one CR LF
  // becomes empty.
  if (!wLinhas.empty() && wLinhas.back().empty()) wLinhas.pop_back();
  if (wLinhas.empty()) return {"arquivo vazio"};
  // Removes the empty pieces that CamposEfd leaves outside the first and last bars: "|A110|X|"
  // becomes "A110" and "X". An empty line gives one piece, which the first removal takes, hence
  // the second test.
  auto Campos = [](const std::string& l) {
    std::vector<std::string> c = CamposEfd(l);  // "", REG, ..., ""
    if (!c.empty()) c.erase(c.begin());
    if (!c.empty()) c.pop_back();
    return c;  // c[0] is REG: field n of the layout is c[n - 1]
  };
  // A start of 0 means the date was missing or not eight characters long. It is below 202504, so
  // the longer D500 is then not expected.
  int wVersao = 0, wInicio = 0;
  {
    const auto c = Campos(wLinhas[0]);
    // Without a version there is no layout to check against, so the function stops with this
    // message alone. "006" is read as version 6.
    if (c.size() < 2 || c[0] != "0000" || c[1].size() != 3) return {"a primeira linha não é um 0000 com COD_VER"};
    wVersao = std::stoi(c[1]);
    if (wVersao < 1 || wVersao > 6) return {"COD_VER " + c[1] + " fora da tabela de versões do leiaute"};
    // DT_INI (ddmmaaaa) as aaaamm: the D500 gains the key of the electronic document (CHV_DOC_E)
    // from April 2025 on, within version 006.
    if (c.size() > 5 && c[5].size() == 8) wInicio = std::stoi(c[5].substr(4, 4) + c[5].substr(2, 2));
  }
  std::map<std::string, int> wQtd;
  // The three are filled from different lines: all but 9999 for the first, those that are neither
  // openers nor closers for the second, and the X990 itself for the third.
  std::map<char, int> wLinhasBloco, wLinhasDadosBloco, wEncerramento;
  std::map<char, std::string> wIndicador;
  // The deepest register, I399, is at level 6, so eight entries are enough and the vector never
  // grows. A deeper level in the table would need a larger size here.
  std::vector<std::string> wPilha(8);
  // The two pointers below refer to values inside this map. That holds because std::map does not
  // move its elements when others are added.
  std::map<std::string, TCadastros> wEstabelecimentos;  // by the 0140's CNPJ
  TCadastros* wCad0140 = nullptr;                       // the 0140 being declared
  const TCadastros* wCadDoc = nullptr;                  // the establishment of the current X010
  // Accounts belong to the whole file, not to one establishment, because the 0500 hangs from 0001
  // and not from a 0140.
  std::set<std::string> wContas;
  std::vector<std::pair<size_t, std::string>> wContasUsadas;
  std::map<std::string, int> w9900;
  int wQtd9990 = -1, wQtd9999 = -1;
  int wUltimoBloco = -1;
  // Kept from the latest C100 so that its children can be judged by the model and status of their
  // document.
  std::string wModeloC100;
  bool wC100Cancelado = false;
  for (size_t n = 0; n < wLinhas.size(); ++n) {
    const std::string& l = wLinhas[n];
    // The same minimum as in the other check. A line refused here leaves the parent stack and the
    // counts as they were.
    if (l.size() < 6 || l.front() != '|' || l.back() != '|') {
      Problema(n, "linha fora do formato |REG|...|");
      continue;
    }
    const auto c = Campos(l);
    const std::string& wReg = c[0];
    const auto r = n::Layout().find(wReg);
    if (r == n::Layout().end()) {
      Problema(n, "registro desconhecido " + wReg);
      continue;
    }
    ++wQtd[wReg];
    // Left at -1 when the register begins in a later version: the 0900 starts at 5, so one in a
    // file of version 4 is reported as absent.
    int wEsperados = -1;
    for (const auto& [wDesde, wCampos] : r->second.CamposDesde)
      if (wVersao >= wDesde) wEsperados = wCampos;
    // Raises the 22 fields of the table to 23 for a period that starts in April 2025 or later.
    if (wReg == "D500" && wInicio >= 202504) ++wEsperados;
    if (wEsperados < 0)
      Problema(n, wReg + " não existe na versão " + std::to_string(wVersao) + " do leiaute");
    else if (static_cast<int>(c.size()) != wEsperados)
      Problema(n, wReg + " com " + std::to_string(c.size()) + " campos, esperados " + std::to_string(wEsperados));
    // Takes the layout's number and turns it into an index. A field the line lacks reads as empty,
    // so the checks below need no size test and treat missing and blank alike.
    auto Campo = [&](int prCampo) { return prCampo >= 1 && static_cast<size_t>(prCampo) <= c.size() ? c[prCampo - 1] : std::string(); };
    const char wBloco = wReg[0];
    const int wOrdem = n::OrdemBloco(wBloco);
    if (wOrdem < wUltimoBloco) Problema(n, "bloco " + std::string(1, wBloco) + " fora da ordem");
    // Entered only when the order advances, so a block that comes back late does not open again
    // and its lines are reported as out of order.
    if (wOrdem > wUltimoBloco) {
      wUltimoBloco = wOrdem;
      // The establishment of one block does not carry over to the next: documents that come before
      // the new block's X010 have none, and their codes are reported as undeclared.
      wCadDoc = nullptr;
      if (wReg != "0000" && wReg.substr(1) != "001")
        Problema(n, "o bloco " + std::string(1, wBloco) + " não abre com " + wBloco + "001");
    }
    const int wNivel = r->second.Nivel;
    // The test on the level comes first because it guards the index. An A170 needs A100 as the
    // latest register at level 3.
    if (*r->second.Pai && (wNivel < 1 || wPilha[wNivel - 1] != r->second.Pai))
      Problema(n, wReg + " sem o registro pai " + r->second.Pai + " antes");
    wPilha[wNivel] = wReg;
    // Clearing the deeper levels stops a child from being accepted under a parent of an earlier
    // branch. When a new C010 arrives, the old C100 no longer counts.
    for (size_t k = wNivel + 1; k < wPilha.size(); ++k) wPilha[k].clear();
    if (wReg != "9999") ++wLinhasBloco[wBloco];
    if (wReg.substr(1) == "001") wIndicador[wBloco] = Campo(2);
    else if (wReg.substr(1) == "990") wEncerramento[wBloco] = Campo(2).empty() ? -1 : std::stoi(Campo(2));
    else if (wReg != "0000" && wReg != "9999") ++wLinhasDadosBloco[wBloco];

    // Block 0's declarations, per establishment, each once.
    if (wReg == "0140") {
      // The lookup must come before the entry is created below, or each 0140 would look repeated.
      // After a repeat, both lines add to the same sets.
      if (wEstabelecimentos.count(Campo(4))) Problema(n, "0140 repetido para o CNPJ " + Campo(4));
      wCad0140 = &wEstabelecimentos[Campo(4)];
    }
    // The list is passed as a pointer to member, so one helper serves the five kinds. The insert
    // itself tells whether the code was already there. Before the first 0140 it does nothing, and
    // the missing parent has already been reported.
    auto Declara = [&](std::set<std::string> TCadastros::*prLista, const std::string& prCodigo) {
      if (!wCad0140) return;
      if (!((*wCad0140).*prLista).insert(prCodigo).second) Problema(n, wReg + " repetido no estabelecimento: " + prCodigo);
    };
    if (wReg == "0150") Declara(&TCadastros::Participantes, Campo(2));
    if (wReg == "0190") Declara(&TCadastros::Unidades, Campo(2));
    if (wReg == "0200") {
      Declara(&TCadastros::Itens, Campo(2));
      // The unit is looked up in the same establishment, among the 0190 lines read so far, so one
      // declared under another 0140 does not count.
      if (wCad0140 && !wCad0140->Unidades.count(Campo(6)))
        Problema(n, "0200 com unidade " + Campo(6) + " não declarada no 0190 do estabelecimento");
    }
    if (wReg == "0400") Declara(&TCadastros::Naturezas, Campo(2));
    if (wReg == "0450") Declara(&TCadastros::Textos, Campo(2));
    // The order of the conditions matters: the insert runs only for a 0500, and it both records
    // the account and detects the repeat.
    if (wReg == "0500" && !wContas.insert(Campo(6)).second) Problema(n, "0500 repetido para a conta " + Campo(6));

    // The establishment of the documents that follow.
    if (wReg.size() == 4 && wReg.substr(1) == "010" && wBloco != '0' && wBloco != '1') {
      const auto e = wEstabelecimentos.find(Campo(2));
      if (wBloco != 'I' && e == wEstabelecimentos.end())
        Problema(n, wReg + " de um CNPJ sem 0140: " + Campo(2));
      wCadDoc = e == wEstabelecimentos.end() ? nullptr : &e->second;
    }
    if (const auto rr = n::Referencias().find(wReg); rr != n::Referencias().end()) {
      for (const TReferencia& ref : rr->second) {
        const std::string wCodigo = Campo(ref.Campo);
        if (wCodigo.empty()) continue;
        // Accounts are set aside until the end, so a 0500 may come before or after the line that
        // names it.
        if (ref.Tipo == n::tcConta) {
          wContasUsadas.emplace_back(n, wCodigo);
          continue;
        }
        // These three arrays are indexed by TTipoCodigo and must keep the order of its values.
        // tcConta, the last one, has no entry because it never gets this far. A new kind placed
        // before it needs an entry in each.
        static const char* const cNomes[] = {"participante", "item", "unidade", "natureza", "texto"};
        static const char* const cRegs[] = {"0150", "0200", "0190", "0400", "0450"};
        static std::set<std::string> TCadastros::*const cListas[] = {&TCadastros::Participantes, &TCadastros::Itens,
                                                                     &TCadastros::Unidades, &TCadastros::Naturezas,
                                                                     &TCadastros::Textos};
        // The null test comes first. With no known establishment the code counts as undeclared, so
        // one bad X010 can lead to a problem for each code of its documents.
        if (!wCadDoc || !(wCadDoc->*cListas[ref.Tipo]).count(wCodigo))
          Problema(n, wReg + " com " + cNomes[ref.Tipo] + " " + wCodigo + " não declarado no " + cRegs[ref.Tipo] +
                          " do estabelecimento");
      }
    }

    // The goods documents: a cancelled one identified only; C175 for an NFC-e, C170 for the others.
    if (wReg == "C100") {
      wModeloC100 = Campo(5);
      const std::string wSit = Campo(6);
      // Statuses 02 to 05 are the ones that must carry no values. Others, such as "00", go on to
      // the participant test.
      wC100Cancelado = wSit == "02" || wSit == "03" || wSit == "04" || wSit == "05";
      // Fields 5 to 9 may stay filled, as they identify the document. The search stops at the
      // first filled field from the list, so a cancelled C100 gives one problem, not twenty.
      if (wC100Cancelado)
        for (int k : {4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29})
          if (!Campo(k).empty()) {
            Problema(n, "C100 cancelado com o campo " + std::to_string(k) + " preenchido");
            break;
          }
      // Model 65, the consumer's invoice, may leave out the participant, and so may a cancelled
      // document, where the field has to be empty.
      if (!wC100Cancelado && wModeloC100 != "65" && Campo(4).empty()) Problema(n, "C100 sem participante");
    } else if (wReg.size() == 4 && wReg[0] == 'C' && wPilha[3] == "C100" && wNivel == 4) {
      // A cancelled document may have no children, whatever their register. The model tests below
      // still run, so a C175 under a cancelled C100 of model 55 gives two problems.
      if (wC100Cancelado) Problema(n, wReg + " sob um C100 cancelado");
      if (wReg == "C175" && wModeloC100 != "65") Problema(n, "C175 sob um C100 de modelo " + wModeloC100 + ", não 65");
      if (wReg == "C170" && wModeloC100 == "65") Problema(n, "C170 sob uma NFC-e (modelo 65)");
    }
    // A service item of an operation with credit (CST 50 to 56, 60 to 66 of PIS or COFINS) names
    // the nature of the credit base, a code of table 4.3.7 (01 to 18).
    if (wReg == "A170") {
      auto wCredito = [](const std::string& prCST) {
        // Text that is not exactly two digits becomes 0, which is in neither range, so it counts
        // as a code without credit and is never passed to the conversion.
        const int v = prCST.size() == 2 && prCST.find_first_not_of("0123456789") == std::string::npos ? std::stoi(prCST) : 0;
        return (v >= 50 && v <= 56) || (v >= 60 && v <= 66);
      };
      const std::string wNat = Campo(7);
      // The digit test runs before the conversion. "07" is valid, while "7", "00" and "19" are
      // not.
      const bool wNatValida = wNat.size() == 2 && wNat.find_first_not_of("0123456789") == std::string::npos &&
                              std::stoi(wNat) >= 1 && std::stoi(wNat) <= 18;
      // Either of the two codes is enough to require the nature. "01" with "50" requires it, "01"
      // with "70" does not.
      if ((wCredito(Campo(9)) || wCredito(Campo(13))) && !wNatValida)
        Problema(n, "A170 de CST de crédito " + Campo(9) + "/" + Campo(13) + " com NAT_BC_CRED \"" + wNat +
                        "\" (um código da tabela 4.3.7)");
      // Applies without credit as well. An item with credit and "19" gets both messages, while one
      // with an empty nature gets only the first.
      if (!wNat.empty() && !wNatValida) Problema(n, "A170 com NAT_BC_CRED \"" + wNat + "\" fora da tabela 4.3.7");
    }
    // The revenue of the accrual basis: the CNPJ of the establishment that issued the documents and
    // how many they were.
    if (wReg == "1900") {
      const std::string wCNPJ = Campo(2);
      // Checks length and digits only. The check digits are not computed, and the number is not
      // looked up among the 0140 lines.
      if (wCNPJ.size() != 14 || wCNPJ.find_first_not_of("0123456789") != std::string::npos)
        Problema(n, "1900 sem o CNPJ do estabelecimento: \"" + wCNPJ + "\"");
      // Hides the map of the same name inside this block. The line counts are not touched here.
      const std::string wQtd = Campo(8);
      // Accepts digits only, so a zero passes, while a sign, a comma or an empty field does not.
      if (wQtd.empty() || wQtd.find_first_not_of("0123456789") != std::string::npos)
        Problema(n, "1900 com QUANT_DOC \"" + wQtd + "\" (um número de documentos)");
    }
    if (wReg == "9900" && c.size() > 2) w9900[Campo(2)] = std::stoi(Campo(3));
    if (wReg == "9990") wQtd9990 = std::stoi(Campo(2));
    if (wReg == "9999") wQtd9999 = std::stoi(Campo(2));
  }
  // All the 0500 lines are known by now. Each use is reported with its own line, so an account
  // missing from three lines gives three problems.
  for (const auto& [n, wConta] : wContasUsadas)
    if (!wContas.count(wConta)) Problema(n, "conta " + wConta + " não declarada no 0500");
  for (const auto& [wBloco, wQtdLinhas] : wLinhasBloco) {
    const std::string b(1, wBloco);
    if (wBloco == '9') {
      // wQtdLinhas has no 9999 in it, hence the one added. With 9001, five 9900 lines and 9990 it
      // is 7, and the 9990 must say 8.
      if (wQtd9990 != wQtdLinhas + 1)
        p.push_back("9990 diz " + std::to_string(wQtd9990) + ", o bloco 9 tem " + std::to_string(wQtdLinhas + 1));
      continue;
    }
    // An X990 with an empty count was stored as -1, so it counts as present and fails the
    // comparison instead.
    if (!wEncerramento.count(wBloco)) p.push_back("bloco " + b + " sem " + b + "990");
    else if (wEncerramento[wBloco] != wQtdLinhas)
      p.push_back(b + "990 diz " + std::to_string(wEncerramento[wBloco]) + ", o bloco tem " + std::to_string(wQtdLinhas));
    // Block 0 must always say it has data. In the others one line besides the X001 and X990 is
    // enough, so an A010 with no document still requires "0".
    const bool wDados = wBloco == '0' ? true : wLinhasDadosBloco[wBloco] > 0;
    if (wIndicador[wBloco] != (wDados ? "0" : "1"))
      p.push_back(b + "001 com indicador " + wIndicador[wBloco] + (wDados ? " num bloco com dados" : " num bloco sem dados"));
  }
  // Every block of the layout is in the file, block P only from the periods that have it.
  for (char b : std::string(wVersao >= 2 ? "0ACDFMP19" : "0ACDFM19"))
    if (!wLinhasBloco.count(b) && b != 'P') p.push_back("bloco " + std::string(1, b) + " ausente");
  // Compares what was counted with what the 9900 lines declare. The second loop catches the
  // declared registers that never appeared.
  for (const auto& [wReg, wN] : wQtd) {
    const int wDeclarado = w9900.count(wReg) ? w9900[wReg] : -1;
    if (wDeclarado != wN) p.push_back("9900 de " + wReg + " diz " + std::to_string(wDeclarado) + ", há " + std::to_string(wN));
  }
  for (const auto& [wReg, wN] : w9900)
    if (!wQtd.count(wReg)) p.push_back("9900 de " + wReg + " sem linhas desse registro");
  // The total includes lines refused for their format or register, as they are lines of the file
  // too.
  if (wQtd9999 != static_cast<int>(wLinhas.size()))
    p.push_back("9999 diz " + std::to_string(wQtd9999) + ", o arquivo tem " + std::to_string(wLinhas.size()));
  return p;
}

// Gathers, for each CNPJ, the participants its 0140 declares and those its documents name, so that
// a test can compare the two. It reports no problems and does not check the layout.
std::map<std::string, TParticipantesEstabelecimento> ParticipantesEfdContribuicoes(const std::string& prBytes) {
  namespace n = EstruturaEfdContribuicoes_;
  std::map<std::string, TParticipantesEstabelecimento> w;
  TParticipantesEstabelecimento* wDeclara = nullptr;  // the 0140 being declared
  TParticipantesEstabelecimento* wCita = nullptr;     // the establishment of the current X010
  for (const std::string& l : LinhasEfd(prBytes)) {
    std::vector<std::string> c = CamposEfd(l);  // "", REG, ..., ""
    // A line needs the empty piece, the register and the piece after the last bar. This also keeps
    // the subtraction in Campo from going below zero.
    if (c.size() < 3) continue;
    const std::string& wReg = c[1];
    // No shift is needed here, because the leading empty piece is kept and the field number is
    // already the index. The last piece is left out, being what follows the closing bar.
    auto Campo = [&](size_t prCampo) { return prCampo < c.size() - 1 ? c[prCampo] : std::string(); };
    // Creates the entry even if no participant follows, so an establishment that declares none
    // still appears in the result.
    if (wReg == "0140") wDeclara = &w[Campo(4)];
    if (wReg == "0150" && wDeclara) wDeclara->Declarados.insert(Campo(2));
    // A CNPJ that no 0140 declared gets an entry too, with names cited and none declared.
    if (wReg.size() == 4 && wReg.substr(1) == "010" && wReg[0] != '0' && wReg[0] != '1') wCita = &w[Campo(2)];
    // Shares the reference table with the structural check, so both agree on which fields name a
    // participant. Lines before the first X010 are passed over, as there is no establishment to
    // credit them to.
    if (const auto r = n::Referencias().find(wReg); r != n::Referencias().end() && wCita)
      for (const auto& ref : r->second)
        if (ref.Tipo == n::tcParticipante && !Campo(ref.Campo).empty()) wCita->Citados.insert(Campo(ref.Campo));
  }
  return w;
}

}  // namespace escrita::teste
