// Block C of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoC.h"

#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoC_ {

// One analytic total of a utility document, by CST, CFOP and rate.
struct TRegistroTipoC590D590 {
  std::string CST_ICMS;
  std::string CFOP;
  Currency ALIQ_ICMS;
  Currency VL_OPR;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  Currency VL_BC_ICMS_ST;
  Currency VL_ICMS_ST;
  Currency VL_RED_BC;
  int COD_OBS = 0;
  std::string COD_OBS_EXP;
};

// The document while its item lines are read.
struct TRegistroC500 {
  std::string MOVIMENTO, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, SUB_Subserie, COD_CONS, NUM_DOC;
  TDateTime DT_DOC, DT_E_S;
  Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
  std::string COD_INF;
  Currency VL_PIS, VL_COFINS;
  std::string TP_LIGACAO, COD_GRUPO_TENSAO, CHV_DOCe, FIN_DOCe, CHV_DOCe_REF, IND_DEST, COD_MUN_DEST, COD_CTA;
  int MODELO = 0;
  std::string SERIE;
  int DOCUMENTO = 0;
  int PERIODO = 0;
  Currency ENERGIAINJETADA, OUTRASDEDUCOES;
  // The document's FCP (C591), as stored with its analytic rows.
  Currency VL_FCP_OP, VL_FCP_ST;
};

// One item line of a utility document (C510).
struct TRegistroC510 {
  std::string COD_ITEM, COD_CLASS, UNID, CST_ICMS, CFOP, IND_REC, COD_CTA;
  Currency QTD, VL_ITEM, VL_DESC, VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
};

// The document's analytic total of a CST, CFOP and rate (keyed by the rate with two decimals,
// zero-padded so that the text order is the rate's order); made with the first row's values.
TRegistroTipoC590D590& TotalC590(std::map<std::string, TRegistroTipoC590D590>& prTotais, const std::string& prCST,
                                 const std::string& prCFOP, Currency prAliq, int prObs, const std::string& prObsExp) {
  auto [it, wNovo] = prTotais.try_emplace(prCST + "|" + prCFOP + "|" + FormatFloat("000000.00", prAliq.ToDouble()));
  if (wNovo) {
    it->second.CST_ICMS = prCST;
    it->second.CFOP = prCFOP;
    it->second.ALIQ_ICMS = prAliq;
    it->second.COD_OBS = prObs;
    it->second.COD_OBS_EXP = prObsExp;
  }
  return it->second;
}

// The columns of the current row, by the line base's readers.
namespace col = arquivo::colunas;
std::string ZeroEsquerda(const std::string& prTexto, int prTamanho) {
  return prTexto.empty() ? prTexto : PadLeft(prTexto, prTamanho, '0');
}
// Cents of an amount, rounded half away from zero.
int64_t CentavosC(Currency prValor) { return static_cast<int64_t>(std::llround(prValor.ToDouble() * 100.0)); }

// The document's FCP amount apportioned over its analytic lines by their operation values (the
// last line takes the remainder; without operation values the last line takes it all): the share
// of each line in cents.
std::vector<int64_t> RateiaFCP(int64_t prTotal, const std::vector<int64_t>& prPesos) {
  std::vector<int64_t> w(prPesos.size(), 0);
  if (w.empty()) return w;
  int64_t wSoma = 0;
  for (int64_t p : prPesos) wSoma += p;
  int64_t wDado = 0;
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (wSoma != 0)
      w[i] = static_cast<int64_t>(std::llround(static_cast<long double>(prTotal) * prPesos[i] / wSoma));
    wDado += w[i];
  }
  w.back() = prTotal - wDado;
  return w;
}

// The CF-e SAT rows of a company and period (model 59 exits by emission date), one row per CF-e (or
// per day and SAT device) x CFOP x CST x rate, from the product lines of its item lines; prPerfilA:
// also each CF-e's observation, recipient and totals, cancelled ones included (the others: the
// first and last number of the device's day, cancelled ones outside the sums).
TTextoSQL SqlC800(int prCodEmp, TDateTime prIni, TDateTime prFim, bool prPerfilA) {
  auto Periodo = [&](TTextoSQL& w) {
    w << "s.BDCODEMP = " << prCodEmp << " AND s.BDMODELO = 59 AND s.BDDATAEMISSAO BETWEEN ";
    w.Data(prIni) << " AND ";
    w.Data(prFim);
  };
  const TTextoSQL wLiq("COALESCE(p.BDVLRITEM, 0) + COALESCE(p.BDVLRDESPACESSORIA, 0) + COALESCE(p.BDVLRFRETE, 0) - "
                       "COALESCE(p.BDVLRDESC, 0)");
  TTextoSQL w;
  if (prPerfilA) {
    // With product lines: the sums of the CF-e's lines; its totals over all of them.
    w << "SELECT s.BDCODEMP, s.BDCHAVE, IIF(s.BDCODSITNF = 6, 0, s.BDCODSITNF) AS BDCODSITNF, s.BDNUMDOCINI, "
         "s.BDDATAEMISSAO, s.BDVALORNOTA, s.BDCNPJDESTCFE, s.BDCHAVENFE, it.BDCODNAT / 1000 AS BDCFOP, it.BDCODOBS, "
         "t.BDCGCTER, q.BDNRSERIE, p.BDALIQICMS, cst.BDCSTICMS, SUM(p.BDVLRITEM) AS BDVLRITEM, "
         "SUM(p.BDVLRICMS) AS BDVLRICMS, SUM(p.BDBCICMS) AS BDBASEICMS, SUM("
      << wLiq
      << ") AS BDVLRLIQ, tot.BDVLRPISTOTAL, tot.BDVLRCOFINSTOTAL, tot.BDVLRDESCTOTAL, tot.BDVLRITEMTOTAL, "
         "tot.BDVLRDESPACESSORIATOTAL, tot.BDVLRICMSTOTAL, CAST(0 AS NUMERIC(18, 4)) AS BDVLRPISSTTOTAL, "
         "CAST(0 AS NUMERIC(18, 4)) AS BDVLRCOFINSSTTOTAL "
         "FROM OKA_EMP_TMOVSAI s JOIN OKA_EMP_TMOVSAIITENS it ON (it.BDCODEMP = s.BDCODEMP AND it.BDCHAVE = s.BDCHAVE) "
         "JOIN OKA_EMP_TMOVPROSAI p ON (p.BDCODEMP = it.BDCODEMP AND p.BDCHAVE = it.BDCHAVE AND p.BDORDEM = it.BDORDEM) "
         "JOIN (SELECT x.BDCODEMP, x.BDCHAVE, SUM(x.BDVLRPIS) AS BDVLRPISTOTAL, SUM(x.BDVLRCOFINS) AS BDVLRCOFINSTOTAL, "
         "SUM(x.BDVLRDESC) AS BDVLRDESCTOTAL, SUM(x.BDVLRITEM) AS BDVLRITEMTOTAL, SUM(x.BDVLRDESPACESSORIA) AS "
         "BDVLRDESPACESSORIATOTAL, SUM(x.BDVLRICMS) AS BDVLRICMSTOTAL FROM OKA_EMP_TMOVPROSAI x JOIN OKA_EMP_TMOVSAI s "
         "ON (s.BDCODEMP = x.BDCODEMP AND s.BDCHAVE = x.BDCHAVE) WHERE ";
    Periodo(w);
    w << " GROUP BY 1, 2) tot ON (tot.BDCODEMP = s.BDCODEMP AND tot.BDCHAVE = s.BDCHAVE) "
         "LEFT JOIN TTERCEIRO t ON (t.BDCODTER = s.BDCODTER) "
         "LEFT JOIN OKA_BASE_TEQUIPASAT q ON (q.BDCODEMP = s.BDCODEMP AND q.BDCODEQUIPSAT = s.BDCODEQUIPSAT) "
         "LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = p.BDCODCSTICMS) WHERE ";
    Periodo(w);
    w << " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 24, 25, 26";
    // Without product lines: the C850 rows stored with its item lines; its totals from the header.
    w << " UNION ALL SELECT s.BDCODEMP, s.BDCHAVE, IIF(s.BDCODSITNF = 6, 0, s.BDCODSITNF), s.BDNUMDOCINI, "
         "s.BDDATAEMISSAO, s.BDVALORNOTA, s.BDCNPJDESTCFE, s.BDCHAVENFE, it.BDCODNAT / 1000, it.BDCODOBS, "
         "s.BDCNPJDESTCFE, q.BDNRSERIE, c8.BDALIQICMS, cst.BDCSTICMS, SUM(c8.BDVLROPER), SUM(c8.BDVLRICMS), "
         "SUM(c8.BDVLRBCICMS), SUM(c8.BDVLROPER), s.BDVLRTOTPIS, s.BDVLRTOTCOFINS, s.BDDESCONTONOTA, "
         "(SELECT SUM(y.BDVLROPER) FROM OKA_EMP_TC850SAI y WHERE y.BDCODEMP = s.BDCODEMP AND y.BDCHAVE = s.BDCHAVE), "
         "s.BDVLRTOTOUT, "
         "(SELECT SUM(y.BDVLRICMS) FROM OKA_EMP_TC850SAI y WHERE y.BDCODEMP = s.BDCODEMP AND y.BDCHAVE = s.BDCHAVE), "
         "s.BDVLRTOTPISST, s.BDVLRTOTCOFINSST "
         "FROM OKA_EMP_TMOVSAI s JOIN OKA_EMP_TMOVSAIITENS it ON (it.BDCODEMP = s.BDCODEMP AND it.BDCHAVE = s.BDCHAVE) "
         "LEFT JOIN OKA_EMP_TC850SAI c8 ON (c8.BDCODEMP = it.BDCODEMP AND c8.BDCHAVE = it.BDCHAVE AND "
         "c8.BDORDEM = it.BDORDEM) "
         "LEFT JOIN OKA_BASE_TEQUIPASAT q ON (q.BDCODEMP = s.BDCODEMP AND q.BDCODEQUIPSAT = s.BDCODEQUIPSAT) "
         "LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = c8.BDCODCSTICMS) WHERE ";
    Periodo(w);
    w << " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVPROSAI z WHERE z.BDCODEMP = s.BDCODEMP AND z.BDCHAVE = s.BDCHAVE)"
         " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 24, 25, 26"
         " ORDER BY 5, 4, 12, 2, 9, 14, 13";
    return w;
  }
  w << "SELECT s.BDCODEMP, s.BDDATAEMISSAO, q.BDNRSERIE, s.BDCODEQUIPSAT, "
       "(SELECT MIN(m.BDNUMDOCINI) FROM OKA_EMP_TMOVSAI m WHERE m.BDCODEMP = s.BDCODEMP AND m.BDMODELO = 59 AND "
       "m.BDDATAEMISSAO = s.BDDATAEMISSAO AND m.BDCODEQUIPSAT IS NOT DISTINCT FROM s.BDCODEQUIPSAT) AS BDNUMDOCINI, "
       "(SELECT MAX(m.BDNUMDOCINI) FROM OKA_EMP_TMOVSAI m WHERE m.BDCODEMP = s.BDCODEMP AND m.BDMODELO = 59 AND "
       "m.BDDATAEMISSAO = s.BDDATAEMISSAO AND m.BDCODEQUIPSAT IS NOT DISTINCT FROM s.BDCODEQUIPSAT) AS BDNUMDOCFIM, "
       "it.BDCODNAT / 1000 AS BDCFOP, p.BDALIQICMS, cst.BDCSTICMS, SUM(p.BDBCICMS) AS BDBASEICMS, "
       "SUM(p.BDVLRITEM) AS BDVLRITEM, SUM(p.BDVLRICMS) AS BDVLRICMS, SUM("
    << wLiq
    << ") AS BDVLRLIQ, COUNT(p.BDORDEMPRO) AS BDQTDPRO "
       "FROM OKA_EMP_TMOVSAI s LEFT JOIN OKA_EMP_TMOVSAIITENS it ON (it.BDCODEMP = s.BDCODEMP AND it.BDCHAVE = s.BDCHAVE) "
       "LEFT JOIN OKA_EMP_TMOVPROSAI p ON (p.BDCODEMP = it.BDCODEMP AND p.BDCHAVE = it.BDCHAVE AND p.BDORDEM = it.BDORDEM) "
       "LEFT JOIN OKA_BASE_TEQUIPASAT q ON (q.BDCODEMP = s.BDCODEMP AND q.BDCODEQUIPSAT = s.BDCODEQUIPSAT) "
       "LEFT JOIN OKA_BASE_TTABCSTICMS cst ON (cst.BDCODCSTICMS = p.BDCODCSTICMS) WHERE ";
  Periodo(w);
  w << " AND COALESCE(s.BDCODSITNF, 0) NOT IN (";
  const std::vector<int>& wCanc = TVerificaoNotasCanceladas::GetCodCanceladas();
  for (size_t i = 0; i < wCanc.size(); ++i) {
    if (i) w << ", ";
    w << wCanc[i];
  }
  w << ") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 2, 3, 4, 7, 9, 8";
  return w;
}

struct TRegistroTipoC321 {
  std::string COD_ITEM, UNID;
  Currency QTD, VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
};
struct TRegistroTipoC320 {
  std::string CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  std::map<std::string, TRegistroTipoC321> REG321;  // by item code and unit as written
};
struct TRegistroTipoC300 {
  std::string COD_MOD, SER, subser;
  int NUM_DOC_INI = 0, NUM_DOC_FIN = 0;
  TDateTime DT_DOC;
  Currency VL_DOC, VL_PIS, VL_COFINS;
  // By CST and CFOP as the line writes them (two natures of one CFOP are one line) and rate with two
  // decimals.
  std::map<std::tuple<std::string, std::string, int64_t>, TRegistroTipoC320> REG320;
};

}  // namespace uBlocoC_

// The summaries by day, series, sub-series and first and last number (a typed key: the day in date
// order, numbers in numeric order).
struct TResumoC300 {
  std::map<std::tuple<int, std::string, std::string, int, int>, uBlocoC_::TRegistroTipoC300> C300;
};

TBlocoC::TBlocoC(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

TBlocoC::~TBlocoC() = default;

void TBlocoC::GetREGC001(TDaoAgregadoSped* DaoAgSped, int prNumReg, bool prsair) {
  FDaoPrivado = DaoAgSped;
  if (FReader || prsair) return;
  AddLinhaPronta(FListaBlocoC, "C001", LinhaAbertura("C001", prNumReg > 0));
  FReader = true;
}

void TBlocoC::GetREGC990(TStringListWriter& prStr) {
  AddLinhaPronta(prStr, "C990", LinhaEncerramento("C990"));
}

}  // namespace escrita

namespace escrita {

bool TBlocoC::GetREGC500() {
  namespace n = uBlocoC_;
  TDaoLan* wLan = FDaoPrivado->GetDAOLan();
  if (!wLan || wLan->Eof()) return false;
  const bool wSaida = FMOV == tmSaidas;
  const std::string wEmp = wLan->FN("BDCODEMP").AsString();
  const std::string wChave = wLan->FN("BDCHAVE").AsString();
  // The layout of the file's period: its reference decides the 202201 fields (a document's own
  // reference when it has one), the document's year the 2020 fields.
  const int wRefPeriodo = DateToRef(FDaoPrivado->GetDataIni());
  n::TRegistroC500 r;
  std::map<std::string, n::TRegistroTipoC590D590> wTotais;  // key: CST, CFOP, rate with two decimals
  std::map<int, n::TRegistroC510> wItensC510;                // by item number, in numeric order
  bool wTemFCP = false;
  int wRef = 0;
  int wAno = 0;
  int wModelo = 0;
  int wSituacao = 0;
  std::string wModeloStr;
  int wCodTer = 0;
  int wOrdemInfCom = 0;
  for (; !wLan->Eof() && wLan->FN("BDCODEMP").AsString() == wEmp && wLan->FN("BDCHAVE").AsString() == wChave;
       wLan->Next()) {
    TDAOFactory& d = *wLan;
    wModeloStr = n::col::Texto(d, "BDMODELOSTR");
    wModelo = n::col::Numero(d, "BDMODELO");
    if (wModeloStr.empty() && wModelo) wModeloStr = IntToStr(wModelo);
    wSituacao = n::col::Numero(d, "BDCODSITNF");
    wAno = n::col::Numero(d, "BDANOEMISSAO");
    wRef = n::col::Numero(d, "BDREFLAN");
    if (wRef == 0) wRef = wRefPeriodo;
    wCodTer = n::col::Numero(d, "BDCODTER");
    const bool w66 = wModeloStr == "66";
    r.MOVIMENTO = wSaida ? "1" : "0";
    r.IND_EMIT = n::col::Texto(d, "BDEMITENTE");
    r.IND_DEST = n::col::Texto(d, "BDIND_DEST");
    if (!w66 || !(r.IND_DEST != "1" && wSaida))
      r.COD_PART = SetTiraPaip(getCodParticipanteExp(d, "BDCGCTER", "BDIETER"));
    else
      r.COD_PART.clear();
    r.COD_MOD = PadLeft(wModeloStr, 2, '0');
    r.COD_SIT = PadLeft(IntToStr(wSituacao), 2, '0');
    r.SER = SetTiraPaip(n::col::Texto(d, "BDSERIE"));
    r.SUB_Subserie = SetTiraPaip(n::col::Texto(d, "BDSUBSERIE"));
    r.COD_CONS = w66 ? std::string() : n::ZeroEsquerda(n::col::Texto(d, "bdcodcons"), 2);
    r.NUM_DOC = IntToStr(n::col::Numero(d, "BDNUMDOCINI"));
    r.DT_DOC = n::col::Data(d, "BDDATAEMISSAO");
    r.DT_E_S = n::col::Data(d, wSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT");
    r.VL_FORN = n::col::Valor(d, "BDVLRCONSFOR");
    r.VL_TERC = n::col::Valor(d, "BDVLRCOBTER");
    r.VL_DA = n::col::Valor(d, "BDVLRDESPACE");
    r.VL_PIS = n::col::Valor(d, "BDVLRPIS_C500");
    r.VL_COFINS = n::col::Valor(d, "BDVLRCOFINS_C500");
    r.COD_INF = SetTiraPaip(n::col::Texto(d, "bdcodinfcom_c500"));
    wOrdemInfCom = n::col::Numero(d, "BDORDEMINFCOM_C500");
    r.TP_LIGACAO = w66 || d.FN("BDTIPOLIGACAO").IsNull() ? std::string() : IntToStr(n::col::Numero(d, "BDTIPOLIGACAO") + 1);
    r.COD_GRUPO_TENSAO = n::ZeroEsquerda(n::col::Texto(d, "BDCODTENSAO"), 2);
    r.VL_DESC = n::col::Valor(d, "BDDESCONTO");
    if (wModelo == 66) r.VL_SERV_NT += n::col::Valor(d, "BDISENTASICMS") + n::col::Valor(d, "BDOUTRASICMS");
    r.VL_BC_ICMS += n::col::Valor(d, "BDBASEICMS");
    r.VL_ICMS += n::col::Valor(d, "BDVLRICMS");
    r.VL_BC_ICMS_ST += n::col::Valor(d, "BDBASEST");
    r.VL_ICMS_ST += n::col::Valor(d, "BDVLRST");
    r.CHV_DOCe = TChaveNFE::SemSinais(n::col::Texto(d, "BDCHAVENFE"));
    r.COD_MUN_DEST = n::col::Texto(d, "BDCOD_MUN_DEST");
    if (wRef < 202201 && w66) {
      r.IND_DEST.clear();
      r.COD_MUN_DEST.clear();
    }
    r.FIN_DOCe = n::col::Texto(d, "BDFIN_DOCe");
    const std::string wOrdemItem = d.FN("BDORDEM").AsString();
    const std::string wCFOPItem = Copy(n::col::Texto(d, "BDCODNAT"), 1, 4);
    // The item line's product lines: its C510 items (exits of models 06, 28 and 29) and its analytic
    // totals; without product lines, its stored analytic rows.
    bool wTemProdutos = false;
    PercorreChave(wLan->DAOPro(), "BDCODEMP;BDCHAVE;BDORDEM",
                  {Variant(wEmp), Variant(wChave), Variant(wOrdemItem)}, [&](TDAOFactory& p) {
      wTemProdutos = true;
      const std::string wCST = n::col::Texto(p, "BDCSTICMS");
      const Currency wAliq = n::col::Valor(p, "BDALIQICMS");
      n::TRegistroTipoC590D590& x = n::TotalC590(wTotais, wCST, wCFOPItem, wAliq, n::col::Numero(p, "BDCODOBS"),
                                                  SetTiraPaip(n::col::Texto(p, "BDCODEXP")));
      x.VL_OPR += n::col::Valor(p, "BDVLRITEM") + n::col::Valor(p, "BDVLRDESPACESSORIA") + n::col::Valor(p, "BDVLRIPI") +
                  n::col::Valor(p, "BDVLRST");
      x.VL_BC_ICMS += n::col::Valor(p, "BDBCICMS");
      x.VL_ICMS += n::col::Valor(p, "BDVLRICMS");
      x.VL_BC_ICMS_ST += n::col::Valor(p, "BDBCST");
      x.VL_ICMS_ST += n::col::Valor(p, "BDVLRST");
      x.VL_RED_BC += n::col::Valor(p, "BDREDBCICMS");
      if (!wSaida || (wModelo != 6 && wModelo != 28 && wModelo != 29)) return;
      const int wProd = n::col::Numero(p, "BDCODPROD");
      const std::string wCodSaida = n::col::Texto(p, "BDCODSAIDA");
      if (FGuardaCodigos) FGuardaCodigos->SetSearchPro(wProd, wCodSaida, "");
      n::TRegistroC510 y;
      y.COD_ITEM = SetTiraPaip(wCodSaida.empty() ? IntToStr(wProd) : wCodSaida);
      y.COD_CLASS = p.FN("BDCODCLAENETELGAS").IsNull() ? std::string()
                                                      : PadLeft(IntToStr(n::col::Numero(p, "BDCODCLAENETELGAS")), 4, '0');
      y.QTD = n::col::Valor(p, "BDQTDITEM");
      y.UNID = SetTiraPaip(n::col::Texto(p, "BDAPEUNIMEDFAT"));
      if (y.UNID.empty()) y.UNID = SetTiraPaip(FDaoPrivado->GetUnidadeProduto(IntToStr(wProd)));
      if (!y.UNID.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchUM(y.UNID);
      // A returned item carries its value as the discount.
      if (UpperCase(n::col::Texto(p, "BDDEVOLUCAO")) == "TRUE") {
        y.VL_DESC = n::col::Valor(p, "BDVLRITEM");
      } else {
        y.VL_ITEM = n::col::Valor(p, "BDVLRITEM");
        y.VL_DESC = n::col::Valor(p, "BDVLRDESC");
      }
      y.CST_ICMS = wCST;
      y.CFOP = wCFOPItem;
      y.VL_BC_ICMS = n::col::Valor(p, "BDBCICMS");
      y.ALIQ_ICMS = wAliq;
      y.VL_ICMS = n::col::Valor(p, "BDVLRICMS");
      y.VL_BC_ICMS_ST = n::col::Valor(p, "BDBCST");
      y.ALIQ_ST = n::col::Valor(p, "BDALIQST");
      y.VL_ICMS_ST = n::col::Valor(p, "BDVLRST");
      y.IND_REC = p.FN("BDINDRECGAS").IsNull() ? std::string() : IntToStr(n::col::Numero(p, "BDINDRECGAS"));
      y.VL_PIS = n::col::Valor(p, "BDVLRPIS");
      y.VL_COFINS = n::col::Valor(p, "BDVLRCOFINS");
      // The product line's account (its code in the account registry).
      y.COD_CTA = p.FN("BDCODCTA").IsNull() ? std::string() : IntToStr(n::col::Numero(p, "BDCODCTA"));
      const int wNum = static_cast<int>(wItensC510.size()) + 1;
      wItensC510.emplace(wNum, std::move(y));
    });
    if (!wTemProdutos)
    PercorreChave(wLan->DaoC590(), "BDCODEMP;BDCHAVE;BDORDEM",
                  {Variant(wEmp), Variant(wChave), Variant(wOrdemItem)}, [&](TDAOFactory& t) {
      n::TRegistroTipoC590D590& x =
          n::TotalC590(wTotais, Trim(t.FN("BDCSTICMS").AsString()), wCFOPItem, n::col::Valor(t, "BDALIQICMS"),
                       n::col::Numero(t, "BDCODOBS"), SetTiraPaip(n::col::Texto(t, "BDCODEXP")));
      x.VL_OPR += n::col::Valor(t, "BDVLROPERACAO");
      x.VL_BC_ICMS += n::col::Valor(t, "BDBCICMS");
      x.VL_ICMS += n::col::Valor(t, "BDVLRICMS");
      x.VL_BC_ICMS_ST += n::col::Valor(t, "BDBCICMSST");
      x.VL_ICMS_ST += n::col::Valor(t, "BDVLRICMSST");
      x.VL_RED_BC += n::col::Valor(t, "BDVLRNTRIBICMS");
      if (!wTemFCP) {
        r.VL_FCP_OP = n::col::Valor(t, "BDVL_FCP_OP");
        r.VL_FCP_ST = n::col::Valor(t, "BDVL_FCP_ST");
        wTemFCP = true;
      }
    });
    r.COD_CTA = SetTiraPaip(n::col::Texto(d, "bdCONTACTA"));
    if (!r.COD_CTA.empty() && FGuardaCodigos)
      FGuardaCodigos->fGuardaCODCTA(n::col::Texto(d, "BDCREDITO"), n::col::Texto(d, "BDANOCREDITO"),
                                    n::col::Texto(d, "BDCODPLAPADRAO"), n::col::Texto(d, "BDCREDITOREF"),
                                    n::col::Texto(d, "BDCREDITOPLAPADRAOREF"), n::col::Texto(d, "BDCTALON"), "C500",
                                    n::col::Numero(d, "BDCHAVE"), n::col::Texto(d, "BDCODCTA"));
    r.PERIODO = n::col::Numero(d, "BDPERIODO");
    r.MODELO = n::col::Numero(d, "BDMODELO_C500");
    r.SERIE = SetTiraPaip(n::col::Texto(d, "BDSERIE_C500"));
    r.DOCUMENTO = n::col::Numero(d, "BDNUMDOC");
    r.CHV_DOCe_REF = TChaveNFE::SemSinais(n::col::Texto(d, "BDCHAVENFE_C500"));
    r.ENERGIAINJETADA = n::col::Valor(d, "BDENERGIAINJETADA");
    r.OUTRASDEDUCOES = n::col::Valor(d, "BDDEDUCOES");
    if (wRef < 202201)
      r.VL_DOC += n::col::Valor(d, "BDVLRCONTAB");
    else
      r.VL_DOC = r.VL_FORN + r.VL_DA + r.VL_SERV_NT + r.VL_TERC - (r.VL_DESC + r.ENERGIAINJETADA + r.OUTRASDEDUCOES);
  }
  if (!wLan->Eof()) wLan->Prior();
  // The layout of the period: 2020 adds fields 28 to 33, 202201 fields 34 to 40.
  const bool w2020 = wAno >= 2020;
  const bool w2022 = wRef >= 202201;
  const bool wCancelado = wSituacao >= 2 && wSituacao <= 5;
  std::vector<arquivo::TValorCampo> c;
  if (wCancelado) {
    c = {r.MOVIMENTO, r.IND_EMIT, {}, r.COD_MOD, r.COD_SIT, r.SER, {}, {}, r.NUM_DOC, r.DT_DOC};
    c.resize(26);
    if (w2020) {
      c.emplace_back(wModeloStr == "66" ? r.CHV_DOCe : std::string());
      c.resize(32);
    }
    if (w2022) c.resize(39);
  } else {
    if (!r.COD_PART.empty() && FGuardaCodigos && wCodTer) FGuardaCodigos->SetSearchParticipante(wCodTer, 0);
    c = {r.MOVIMENTO,  r.IND_EMIT, r.COD_PART,     r.COD_MOD, r.COD_SIT,       r.SER,         r.SUB_Subserie,
         r.COD_CONS,   r.NUM_DOC,  r.DT_DOC,       r.DT_E_S,  r.VL_DOC,        r.VL_DESC,     r.VL_FORN,
         r.VL_SERV_NT, r.VL_TERC,  r.VL_DA,        r.VL_BC_ICMS, r.VL_ICMS,    r.VL_BC_ICMS_ST, r.VL_ICMS_ST,
         r.COD_INF,    r.VL_PIS,   r.VL_COFINS,    r.TP_LIGACAO, r.COD_GRUPO_TENSAO};
    if (!r.COD_INF.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchInfCom(r.COD_INF, wOrdemInfCom);
    if (w2020) {
      c.emplace_back(r.CHV_DOCe);
      c.emplace_back(r.FIN_DOCe);
      c.emplace_back(w2022 ? r.CHV_DOCe_REF : std::string());
      c.emplace_back(w2022 && !wSaida ? std::string() : r.IND_DEST);
      c.emplace_back(w2022 && !wSaida ? std::string() : r.COD_MUN_DEST);
      c.emplace_back(r.COD_CTA);
    }
    if (w2022) {
      c.emplace_back(r.MODELO == 0 ? std::string() : PadLeft(IntToStr(r.MODELO), 2, '0'));
      c.emplace_back();  // HASH_DOC_REF
      c.emplace_back(r.SERIE);
      c.emplace_back(r.DOCUMENTO == 0 ? arquivo::TValorCampo() : arquivo::TValorCampo(r.DOCUMENTO));
      const std::string wPer = IntToStr(r.PERIODO);
      c.emplace_back(r.PERIODO == 0 || r.MODELO == 66 || wPer.size() != 6 ? std::string()
                                                                          : wPer.substr(4, 2) + wPer.substr(0, 4));
      c.emplace_back(r.ENERGIAINJETADA);
      c.emplace_back(r.OUTRASDEDUCOES);
    }
  }
  // The layout of the period: up to 2019 the first 26 fields, in 2020 and 2021 the first 32.
  AddLinha(FListaBlocoC500, efd_icms_ipi::cC500.Primeiros(w2022 ? 39 : w2020 ? 32 : 26), c);
  if (wCancelado) return false;

  // C510 items in numeric order (not under profile C, whose products still reach block 0).
  if (FDaoPrivado->GetPerfil() != 2) {
    for (const auto& [wNum, y] : wItensC510)
      AddLinha(FListaBlocoC500, efd_icms_ipi::cC510,
               {wNum,         y.COD_ITEM,    y.COD_CLASS, y.QTD,       arquivo::TextoUnidade(y.UNID), y.VL_ITEM,
                y.VL_DESC,    y.CST_ICMS,    y.CFOP,      y.VL_BC_ICMS, y.ALIQ_ICMS, y.VL_ICMS,     y.VL_BC_ICMS_ST,
                y.ALIQ_ST,    y.VL_ICMS_ST,  y.IND_REC,   r.COD_PART,  y.VL_PIS,    y.VL_COFINS,   y.COD_CTA});
  }

  // C590 in key order, each followed by its C591: the document's FCP (NF3e from 2020) written once in
  // total, apportioned over the lines by their operation values.
  std::vector<int64_t> wPesos;
  for (const auto& [k, x] : wTotais) wPesos.push_back(n::CentavosC(x.VL_OPR));
  const bool wC591 = wAno >= 2020 && wModelo == 66 && (!r.VL_FCP_OP.IsZero() || !r.VL_FCP_ST.IsZero());
  const std::vector<int64_t> wFcpOp = n::RateiaFCP(n::CentavosC(r.VL_FCP_OP), wPesos);
  const std::vector<int64_t> wFcpSt = n::RateiaFCP(n::CentavosC(r.VL_FCP_ST), wPesos);
  size_t i = 0;
  for (const auto& [k, x] : wTotais) {
    AddLinha(FListaBlocoC500, efd_icms_ipi::cC590,
             {TiraTodosSinais(x.CST_ICMS), x.CFOP, x.ALIQ_ICMS, x.VL_OPR, x.VL_BC_ICMS, x.VL_ICMS, x.VL_BC_ICMS_ST,
              x.VL_ICMS_ST, x.VL_RED_BC, x.COD_OBS_EXP});
    if (x.COD_OBS && FGuardaCodigos) FGuardaCodigos->SetSearchObs(x.COD_OBS);
    if (wC591 && (wFcpOp[i] != 0 || wFcpSt[i] != 0))
      AddLinha(FListaBlocoC500, efd_icms_ipi::cC591,
               {arquivo::TValorCampo::Escalado(wFcpOp[i], 2), arquivo::TValorCampo::Escalado(wFcpSt[i], 2)});
    ++i;
  }
  return true;
}

}  // namespace escrita

namespace escrita {

void TBlocoC::GetREGC800Modelo59(int prCodEmp, TDaoAgregadoSped* prDaoSped) {
  namespace n = uBlocoC_;
  if (!prDaoSped) return;
  const int wPerfil = prDaoSped->GetPerfil();
  if (wPerfil < 0 || wPerfil > 2) return;
  const bool wPerfilA = wPerfil == 0;
  std::unique_ptr<TDAOFactory> d(TSQLMGR::CreateMgr(nullptr));
  d->CommandText(n::SqlC800(prCodEmp, prDaoSped->GetDataIni(), prDaoSped->GetDataFim(), wPerfilA).Texto());
  auto Escreve = [&](const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
    AddLinha(FListaBlocoC800, prReg, prValores);
  };
  auto Analitica = [&](const arquivo::TRegistro& prReg, std::string prObs) {
    Escreve(prReg, {n::col::Texto(*d, "BDCSTICMS"), Copy(n::col::Texto(*d, "BDCFOP"), 1, 4), n::col::Valor(*d, "BDALIQICMS"),
                    n::col::Valor(*d, "BDVLRLIQ"), n::col::Valor(*d, "BDBASEICMS"), n::col::Valor(*d, "BDVLRICMS"),
                    std::move(prObs)});
  };
  d->First();
  if (wPerfilA) {
    std::map<int, std::string> wCodigosObs;  // observation -> its code in the file
    while (!d->Eof()) {
      const std::string wChave = d->FN("BDCHAVE").AsString();
      const int wSit = n::col::Numero(*d, "BDCODSITNF");
      const bool wCancelado = wSit >= 2 && wSit <= 5;
      const TDateTime wData = d->FN("BDDATAEMISSAO").AsDateTime();
      std::string wDoc = TiraTodosSinais(n::col::Texto(*d, "BDCNPJDESTCFE"));
      if (wDoc.empty()) wDoc = TiraTodosSinais(n::col::Texto(*d, "BDCGCTER"));
      wDoc = fRetornaCPF_CNPJ_Branco(wDoc);
      // A cancelled CF-e carries no date nor amounts.
      auto V = [&](const char* prCampo) {
        return wCancelado ? arquivo::TValorCampo() : arquivo::TValorCampo(n::col::Valor(*d, prCampo));
      };
      Escreve(efd_icms_ipi::cC800, {"59", PadLeft(IntToStr(wSit), 2, '0'), n::col::Texto(*d, "BDNUMDOCINI"),
               wCancelado ? arquivo::TValorCampo() : arquivo::TValorCampo(wData), V("BDVALORNOTA"), V("BDVLRPISTOTAL"),
               V("BDVLRCOFINSTOTAL"), wCancelado || YearOf(wData) >= 2023 ? std::string() : wDoc,
               SetTiraPaip(n::col::Texto(*d, "BDNRSERIE")), TChaveNFE::SemSinais(n::col::Texto(*d, "BDCHAVENFE")),
               V("BDVLRDESCTOTAL"), V("BDVLRITEMTOTAL"), V("BDVLRDESPACESSORIATOTAL"), V("BDVLRICMSTOTAL"),
               V("BDVLRPISSTTOTAL"), V("BDVLRCOFINSSTTOTAL")});
      for (; !d->Eof() && d->FN("BDCHAVE").AsString() == wChave; d->Next()) {
        // A CF-e without analytic values (no product line nor stored row) writes no empty C850.
        if (wCancelado || n::col::Texto(*d, "BDCSTICMS").empty()) continue;
        // The observation by its export code, declared in 0460.
        const int wObs = n::col::Numero(*d, "BDCODOBS");
        std::string wCodObs;
        if (auto c = wCodigosObs.find(wObs); c != wCodigosObs.end()) {
          wCodObs = c->second;
        } else if (wObs != 0) {
          TSQLMGRDoPool q;
          TTextoSQL wq("SELECT COALESCE(NULLIF(TRIM(BDCODEXP), ''), CAST(BDCODOBS AS VARCHAR(60))) AS BDCODEXP "
                       "FROM OKA_BASE_TOBSERVACAO WHERE BDCODOBS = ");
          wq << wObs;
          q->CommandText(wq.Texto());
          if (!q->IsEmpty()) {
            wCodObs = SetTiraPaip(q->FN("BDCODEXP").AsString());
            if (FGuardaCodigos) FGuardaCodigos->SetSearchObs(wObs);
          }
          wCodigosObs[wObs] = wCodObs;
        }
        Analitica(efd_icms_ipi::cC850, wCodObs);
      }
    }
    return;
  }
  while (!d->Eof()) {
    const std::string wDia = d->FN("BDDATAEMISSAO").AsString();
    const std::string wEquip = d->FN("BDCODEQUIPSAT").AsString();
    Escreve(efd_icms_ipi::cC860, {"59", SetTiraPaip(n::col::Texto(*d, "BDNRSERIE")), d->FN("BDDATAEMISSAO").AsDateTime(),
                                  n::col::Texto(*d, "BDNUMDOCINI"), n::col::Texto(*d, "BDNUMDOCFIM")});
    for (; !d->Eof() && d->FN("BDDATAEMISSAO").AsString() == wDia && d->FN("BDCODEQUIPSAT").AsString() == wEquip;
         d->Next()) {
      // CF-e without product lines give no analytic line with an empty CST.
      if (n::col::Numero(*d, "BDQTDPRO") == 0 || n::col::Texto(*d, "BDCSTICMS").empty()) continue;
      Analitica(efd_icms_ipi::cC890, "");
    }
  }
}

}  // namespace escrita

namespace escrita {

void TBlocoC::SetMontaListaREGC300(TDAOFactory* prProdutos) {
  namespace n = uBlocoC_;
  TDaoLan* wLan = FDaoPrivado ? FDaoPrivado->GetDAOLan() : nullptr;
  if (!wLan || wLan->Eof()) return;
  if (!FResumoC300) FResumoC300 = std::make_unique<TResumoC300>();
  TDAOFactory& d = *wLan;
  const TDateTime wData = d.FN("BDDATAEMISSAO").AsDateTime();
  // A note without a last number is a range of one note.
  const int wIni = n::col::Numero(d, "BDNUMDOCINI");
  const int wFim = n::col::Numero(d, "BDNUMDOCFIM");
  auto wChave = std::make_tuple(static_cast<int>(std::floor(wData.Value)), n::col::Texto(d, "BDSERIE"),
                                n::col::Texto(d, "BDSUBSERIE"), wIni, wFim == 0 ? wIni : wFim);
  auto [it, wNovo] = FResumoC300->C300.try_emplace(wChave);
  n::TRegistroTipoC300& r = it->second;
  if (wNovo) {
    r.COD_MOD = n::col::Texto(d, "BDMODELOSTR");
    if (r.COD_MOD.empty()) r.COD_MOD = n::col::Texto(d, "BDMODELO");
    r.SER = std::get<1>(wChave);
    r.subser = std::get<2>(wChave);
    r.NUM_DOC_INI = std::get<3>(wChave);
    r.NUM_DOC_FIN = std::get<4>(wChave);
    r.DT_DOC = wData;
    // The note's totals: those of its consumer-note data, else those of its C100 data.
    auto Dado = [&](const char* c) {
      TField* f = d.FindField(c);
      return f && !f->IsNull();
    };
    const bool wNota = Dado("bdvlrtotpis_C300") || Dado("bdvlrtotcofins_C300");
    r.VL_PIS = n::col::Valor(d, wNota ? "bdvlrtotpis_C300" : "BDVLRTOTPIS");
    r.VL_COFINS = n::col::Valor(d, wNota ? "bdvlrtotcofins_C300" : "BDVLRTOTCOFINS");
  }
  r.VL_DOC += n::col::Valor(d, "BDVLRCONTAB");
  const std::string wCFOP = Copy(n::col::Texto(d, "BDCODNAT"), 1, 4);
  PercorreChave(prProdutos, "BDCODEMP;BDCHAVE;BDORDEM",
                {d.FN("BDCODEMP").AsVariant(), d.FN("BDCHAVE").AsVariant(), d.FN("BDORDEM").AsVariant()},
                [&](TDAOFactory& p) {
    const Currency wAliq = n::col::Valor(p, "BDALIQICMS");
    const Currency wOpr = n::col::Valor(p, "BDVLRITEM") + n::col::Valor(p, "BDVLRDESPACESSORIA");
    const Currency wBase = n::col::Valor(p, "BDBCICMS");
    const Currency wICMS = n::col::Valor(p, "BDVLRICMS");
    const std::string wCST = TiraTodosSinais(n::col::Texto(p, "BDCSTICMS"));
    n::TRegistroTipoC320& x = r.REG320[std::make_tuple(wCST, wCFOP, n::CentavosC(wAliq))];
    if (x.CFOP.empty()) {
      x.CST_ICMS = wCST;
      x.CFOP = wCFOP;
      x.ALIQ_ICMS = wAliq;
    }
    x.VL_OPR += wOpr;
    x.VL_BC_ICMS += wBase;
    x.VL_ICMS += wICMS;
    x.VL_RED_BC += wOpr - wBase;
    const int wProd = n::col::Numero(p, "BDCODPROD");
    const std::string wSaida = n::col::Texto(p, "BDCODSAIDA");
    if (FGuardaCodigos) FGuardaCodigos->SetSearchPro(wProd, wSaida, "");
    // One line per item and unit as the line writes them: two registrations of one item (its code,
    // its unit differing only in case) are one line of the summary.
    const std::string wItem = SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida);
    const std::string wUnid = SetTiraPaip(FDaoPrivado->GetUnidadeProduto(IntToStr(wProd)));
    n::TRegistroTipoC321& y = x.REG321[wItem + "|" + arquivo::TextoUnidade(wUnid)];
    if (y.COD_ITEM.empty()) {
      y.COD_ITEM = wItem;
      y.UNID = wUnid;
    }
    if (!wUnid.empty() && FGuardaCodigos) FGuardaCodigos->SetSearchUM(wUnid);
    y.QTD += n::col::Valor(p, "BDQTDITEM");
    y.VL_ITEM += wOpr;
    y.VL_DESC += n::col::Valor(p, "BDVLRDESC");
    y.VL_BC_ICMS += wBase;
    y.VL_ICMS += wICMS;
    y.VL_PIS += n::col::Valor(p, "BDVLRPIS");
    y.VL_COFINS += n::col::Valor(p, "BDVLRCOFINS");
  });
}

void TBlocoC::GetREGC300() {
  namespace n = uBlocoC_;
  if (!FResumoC300) return;
  const bool wPerfilC = FDaoPrivado && FDaoPrivado->GetPerfil() == 2;
  auto Escreve = [&](const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
    AddLinha(FListaBlocoC300, prReg, prValores);
  };
  for (const auto& [k, r] : FResumoC300->C300) {
    Escreve(efd_icms_ipi::cC300, {PadLeft(r.COD_MOD, 2, '0'), SetTiraPaip(r.SER), SetTiraPaip(r.subser), r.NUM_DOC_INI,
                                  r.NUM_DOC_FIN, r.DT_DOC, r.VL_DOC, r.VL_PIS, r.VL_COFINS, {}});
    for (const auto& [k2, x] : r.REG320) {
      Escreve(efd_icms_ipi::cC320, {x.CST_ICMS, x.CFOP, x.ALIQ_ICMS, x.VL_OPR, x.VL_BC_ICMS,
                                    x.VL_ICMS, x.VL_RED_BC, {}});
      if (wPerfilC) continue;
      for (const auto& [k3, y] : x.REG321)
        Escreve(efd_icms_ipi::cC321, {y.COD_ITEM, y.QTD, arquivo::TextoUnidade(y.UNID), y.VL_ITEM, y.VL_DESC,
                                      y.VL_BC_ICMS, y.VL_ICMS, y.VL_PIS, y.VL_COFINS});
    }
  }
  FResumoC300.reset();
}

}  // namespace escrita
