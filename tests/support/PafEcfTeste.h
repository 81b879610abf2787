#pragma once
// Records of the electronic files of fiscal cash registers (PAF-ECF) as the layout writes them:
// fixed positions of Windows-1252 text, blanks where a field is not given, numbers with their
// implied decimals padded with zeros. Quantities have 3 decimals and unit values 2 (positions 266
// and 267 of E15 say so).

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Encoding.h"

namespace escrita::teste::pafecf {

// A record of prTamanho characters: the type, then each field at its position, blanks elsewhere.
inline std::string Registro(const std::string& prTipo, size_t prTamanho, const std::vector<std::pair<int, std::string>>& prCampos) {
  std::string l(prTamanho, ' ');
  l.replace(0, 3, prTipo);
  for (const auto& [p, t] : prCampos) l.replace(static_cast<size_t>(p - 1), t.size(), t);
  return l;
}
// prValor (in hundredths) as prDigitos digits.
inline std::string Num(long long prValor, int prDigitos) {
  std::string t = std::to_string(prValor);
  return std::string(static_cast<size_t>(prDigitos) - t.size(), '0') + t;
}
inline std::string Serie(const std::string& s) { return s + std::string(20 - s.size(), ' '); }
inline const std::string cModelo = "MODELO ECF 1        ";

inline std::string E00(const std::string& prSerie) {
  return Registro("E00", 270, {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, "01"}, {47, "000001"}});
}
inline std::string E01(const std::string& prSerie, int prNr, const std::string& prCNPJ, const std::string& prIni,
                const std::string& prFim) {
  return Registro("E01", 166,
                  {{4, Serie(prSerie)}, {24, " "}, {25, "ECF-IF "}, {32, "MARCA               "}, {52, cModelo},
                   {72, "01.00.00  "}, {82, "20230101"}, {90, "120000"}, {96, Num(prNr, 3)}, {99, prCNPJ},
                   {113, "000"}, {116, "000001"}, {122, "000099"}, {128, prIni}, {136, prFim}});
}
inline std::string E02(const std::string& prSerie, const std::string& prCNPJ) {
  return Registro("E02", 246, {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, prCNPJ}});
}
inline std::string E11(const std::string& prSerie, int prCRZ, int prCRO, int prCOO, long long prGT) {
  return Registro("E11", 136, {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, Num(prCRZ, 6)}, {51, Num(prCRO, 6)},
                               {57, Num(prCOO, 6)}, {105, Num(prGT, 18)}});
}
inline std::string E12(const std::string& prSerie, int prCRZ, int prCOO, int prCRO, const std::string& prData, long long prBruta) {
  return Registro("E12", 101, {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, "01"}, {47, Num(prCRZ, 6)},
                               {53, Num(prCOO, 6)}, {59, Num(prCRO, 6)}, {65, prData}, {73, prData}, {81, "230000"},
                               {87, Num(prBruta, 14)}, {101, "N"}});
}
inline std::string E13(const std::string& prSerie, int prCRZ, const std::string& prTot, long long prValor) {
  return Registro("E13", 72, {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, "01"}, {47, Num(prCRZ, 6)},
                              {53, prTot + std::string(7 - prTot.size(), ' ')}, {60, Num(prValor, 13)}});
}
// A coupon: discount, surcharge and net total in hundredths; prCancelado "S" for a cancelled one.
inline std::string E14(const std::string& prSerie, int prCOO, const std::string& prData, long long prDesconto,
                       long long prAcrescimo, long long prTotal, const std::string& prCancelado = "N",
                       const std::string& prComprador = "00000000000000") {
  return Registro("E14", 191, {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, "01"}, {47, Num(prCOO, 6)},
                               {53, Num(prCOO, 6)}, {59, prData}, {67, Num(prTotal + prDesconto - prAcrescimo, 14)},
                               {81, Num(prDesconto, 13)}, {94, "V"}, {95, Num(prAcrescimo, 13)}, {108, "V"},
                               {109, Num(prTotal, 14)}, {123, prCancelado}, {124, Num(0, 13)}, {137, "D"},
                               {178, prComprador}});
}
// An item of coupon prCOO: quantity in thousandths (3 decimals), unit value and net value in hundredths.
inline std::string E15(const std::string& prSerie, int prCOO, int prItem, const std::string& prCodigo, const std::string& prDesc,
                long long prQtd, long long prUnit, long long prLiquido, const std::string& prTot,
                const std::string& prCanc = "N") {
  return Registro("E15", 267,
                  {{4, Serie(prSerie)}, {24, " "}, {25, cModelo}, {45, "01"}, {47, Num(prCOO, 6)}, {53, Num(prCOO, 6)},
                   {59, Num(prItem, 3)}, {62, prCodigo + std::string(14 - prCodigo.size(), ' ')},
                   {76, Utf8ToWin1252(prDesc) + std::string(100 - Utf8ToWin1252(prDesc).size(), ' ')}, {176, Num(prQtd, 7)}, {183, "UN "},
                   {186, Num(prUnit, 8)}, {194, Num(0, 8)}, {202, Num(0, 8)}, {210, Num(prLiquido, 14)},
                   {224, prTot + std::string(7 - prTot.size(), ' ')}, {231, prCanc}, {232, Num(0, 7)},
                   {239, Num(0, 13)}, {252, Num(0, 13)}, {265, "A"}, {266, "3"}, {267, "2"}});
}
inline std::string EAD() { return "EAD" + std::string(256, 'A'); }


// A line of the summary file of a cash register (MRC): one reading, fixed columns, amounts of 14
// digits (2 decimals), rates of 5 (2 decimals).
struct TLeituraMRC {
  std::string Data = "20240305", Especie = "2D", Serie = "1", CFOP = "5.102", SerieMaq = "MRC-A";
  int Condicao = 1, NrMaq = 1, Tipo = 3, CupIni = 1, CupFin = 20, CRZ = 1, CRO = 1, COO = 20;
  long long GTIni = 0, GTFin = 0, Isentas = 0, NaoIncid = 0, ST = 0, ISS = 0;
  // Rate slots (1 to 9): base, rate, ICMS.
  struct TFaixa {
    int Faixa;
    long long Base, Aliquota, ICMS;
  };
  std::vector<TFaixa> Faixas;
};
inline std::string LinhaMRC(const TLeituraMRC& l) {
  std::vector<std::pair<int, std::string>> c = {
      {1, l.Data}, {27, l.Especie + std::string(3 - l.Especie.size(), ' ')}, {30, l.Serie + std::string(3 - l.Serie.size(), ' ')},
      {33, std::to_string(l.Condicao)}, {34, l.CFOP}, {224, Num(l.NrMaq, 3)}, {227, std::to_string(l.Tipo)},
      {228, Serie(l.SerieMaq)}, {248, Num(l.CupIni, 6)}, {254, Num(l.CupFin, 6)}, {260, Num(l.GTIni, 14)},
      {274, Num(l.GTFin, 14)}, {288, Num(0, 14)}, {302, Num(0, 14)}, {316, Num(l.Isentas, 14)},
      {330, Num(l.NaoIncid, 14)}, {344, Num(l.ST, 14)}, {358, Num(l.CRZ, 6)}, {1184, Num(l.CRO, 6)},
      {1190, Num(l.COO, 6)}, {1364, Num(l.ISS, 14)}};
  for (const auto& f : l.Faixas) {
    const int i = f.Faixa - 1;
    c.push_back({464 + 14 * i, Num(f.Base, 14)});
    c.push_back({761 + 5 * i, Num(f.Aliquota, 5)});
    c.push_back({806 + 14 * i, Num(f.ICMS, 14)});
  }
  std::string w = Registro("   ", 1377, c);
  return w;
}

}  // namespace escrita::teste::pafecf
