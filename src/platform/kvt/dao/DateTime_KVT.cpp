#include "platform/kvt/dao/DateTime_KVT.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

bool TDateTime_KVT::EhFeriado(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData) {
  TTextoSQL w("SELECT COUNT(*) FROM TFERIADOS F WHERE F.BDDATA = ");
  w.Data(DateOf(prData));
  w << " AND ((F.BDCODUF = 0 AND F.BDCODCID = 0)"
       " OR EXISTS (SELECT 1 FROM VW_TEMPRESAS_REF E WHERE E.BDCODEMP = "
    << prEmpresa
    << " AND ((F.BDCODCID = 0 AND F.BDCODUF = E.BDCODUF) OR (F.BDCODCID <> 0 AND F.BDCODCID = E.BDCODCID))))";
  return prConexao.ValorSQL(w.Texto()).AsInt64Def() > 0;
}

bool TDateTime_KVT::EhFimDeSemana(TDateTime prData) {
  // 30/12/1899 (day 0) was a Saturday.
  const long long wDias = static_cast<long long>(DateOf(prData).Value);
  const int wResto = static_cast<int>(((wDias % 7) + 7) % 7);
  return wResto == 0 || wResto == 1;
}

bool TDateTime_KVT::EhDiaUtil(TConexaoBanco& prConexao, int prEmpresa, TDateTime prData) {
  return !EhFimDeSemana(prData) && !EhFeriado(prConexao, prEmpresa, prData);
}

int TDateTime_KVT::GetXDiaUtil(TComponent* prOwner, int prDia, int prAnoMes, int prEmpresa, bool /*prFlag*/) {
  const int wAno = prAnoMes / 100, wMes = prAnoMes % 100;
  const int wUltimo = DaysInAMonth(wAno, wMes);
  auto* wDAO = dynamic_cast<TDAOFactory*>(prOwner);
  TConexaoBanco& wConexao = wDAO ? wDAO->Conexao() : TConexaoBanco::Atual();
  int wUltimoUtil = 0;
  int wContados = 0;
  for (int d = 1; d <= wUltimo; ++d) {
    if (!EhDiaUtil(wConexao, prEmpresa, EncodeDate(wAno, wMes, d))) continue;
    wUltimoUtil = d;
    if (prDia > 0 && ++wContados == prDia) return d;
  }
  return wUltimoUtil > 0 ? wUltimoUtil : wUltimo;
}

// ---- formats

std::string TDateTime_KVT::GetMesExtenso(int prMes, bool prMaiuscula) {
  static const char* const cMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                       "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  if (prMes < 1 || prMes > 12) return std::string();
  std::string w = cMeses[prMes - 1];
  if (prMaiuscula) w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string TDateTime_KVT::GetParseToStr(TDateTime prData, TTypeFormatoData prFormato, int /*prTipo*/) {
  int wAno = 0, wMes = 0, wDia = 0;
  DecodeDate(prData, wAno, wMes, wDia);
  const std::string a = PadLeft(IntToStr(wAno), 4, '0'), m = PadLeft(IntToStr(wMes), 2, '0'),
                    d = PadLeft(IntToStr(wDia), 2, '0');
  switch (prFormato) {
    case DDMMYYYY:
      return d + m + a;
    case YYYYMMDD:
      return a + m + d;
    case YYYYMM:
      return a + m;
    case YYYY:
      return a;
    case MMDDYYYY_SEP:
      return m + "/" + d + "/" + a;
  }
  throw Exception("Formato de data desconhecido: " + IntToStr(static_cast<int>(prFormato)) + ".");
}

int TDateTime_KVT::GetParseToInt(TDateTime prData, TTypeFormatoData prFormato) {
  if (prFormato == MMDDYYYY_SEP) throw Exception("Formato de data com separadores não é um número.");
  return StrToInt(GetParseToStr(prData, prFormato));
}

TDateTime TDateTime_KVT::GetDecMes(TComponent* /*prOwner*/, TDateTime prData, int prMeses) {
  return IncMonth(prData, -prMeses);
}

TDateTime TDateTime_KVT::GetDateTime(const std::string& prTexto) {
  TDateTime w;
  if (!TryStrToDate(Trim(prTexto), w)) throw Exception("Data inválida: \"" + prTexto + "\".");
  return w;
}

TDateTime TDateTime_KVT::GetYYYYMMDDToDate(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  int wAno = 0, wMes = 0, wDia = 0;
  TDateTime w;
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t.substr(0, 4), wAno) ||
      !TryStrToInt(t.substr(4, 2), wMes) || !TryStrToInt(t.substr(6, 2), wDia) || !TryEncodeDate(wAno, wMes, wDia, w))
    throw Exception("Data inválida: \"" + prTexto + "\".");
  return w;
}

}  // namespace escrita
