#include "reports/conference/uSQLRelConfValoresPISCofins.h"

#include <algorithm>
#include <memory>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/ConfContasOnlineRefMGR.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uProgressoRelatorio.h"

namespace escrita {

namespace SQLRelConfValoresPISCofins_ {

// A column of a select list: its text in the select list and in the group-by list (empty: a sum,
// not grouped).
struct TColuna {
  std::string Select;
  std::string Grupo;
};

TColuna C(const std::string& prNome) { return {"movimento." + prNome, "movimento." + prNome}; }
TColuna Soma(const std::string& prNome, const std::string& prAlias) {
  return {"SUM(movimento." + prNome + ") " + prAlias, std::string()};
}
const TColuna cNatRec{"cast(movimento.bdnatrec as varchar(10)) bdnatrec", "movimento.bdnatrec"};

// The model lists of the note branches.
const char* const cModelosTransporte = "(7,8,9,10,11,26,27,57,67,800,63)";
const char* const cModelosSemProduto = "(6, 7, 8, 9, 10, 11, 21, 22, 26, 27, 57, 63, 67, 62)";
const char* const cModelosProdutosSaida = "(21,22,6,28,29,66,2,65,1,4,55,100,59,62)";

// The amount received of a payment row (paid value plus the six withheld taxes, empty as 0).
std::string Recebido(const std::string& a) {
  return "COALESCE(" + a + ".BDVALORPGTOPAR,0) + COALESCE(" + a + ".BDVALORRETPIS,0) + COALESCE(" + a +
         ".BDVALORRETCOFINS,0) + COALESCE(" + a + ".BDVALORRETCSLL,0) + COALESCE(" + a + ".BDVALORRETIRRF,0) + COALESCE(" +
         a + ".BDVALORRETISSQN,0) + COALESCE(" + a + ".BDVALORRETINSS,0)";
}

// prParte / prTotal; 0 when the total is 0 or empty (a document whose reference total is 0 reports 0).
std::string Proporcao(const std::string& prParte, const std::string& prTotal) {
  return "IIF(COALESCE(" + prTotal + ",0) = 0, 0, CAST(" + prParte + " AS NUMERIC(18,4)) / CAST(" + prTotal +
         " AS NUMERIC(18,4)))";
}
std::string Arred2(const std::string& prExpr) { return "CAST(" + prExpr + " AS DM_NUMERIC_15_2)"; }

std::string Juntar(const std::vector<TColuna>& prColunas, bool prGrupo) {
  std::string w;
  for (const TColuna& c : prColunas) {
    const std::string& t = prGrupo ? c.Grupo : c.Select;
    if (t.empty()) continue;
    w += ", " + t;
  }
  return w;
}

// A stored NCM as the integer of its digits (0 when none).
int NCMInteiro(const std::string& prTexto) {
  std::string d;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') d += c;
  if (d.empty() || d.size() > 9) return 0;
  return std::stoi(d);
}

}  // namespace SQLRelConfValoresPISCofins_

using namespace SQLRelConfValoresPISCofins_;

TSQLRelConfValoresPISCofins::TSQLRelConfValoresPISCofins(TComponent* prOwner) : TSQLRelConfValores(prOwner) {
  FDAOMovSai = TLancamentoSaidaMGR::CreateMgr(prOwner, false, false, false);
  FDAOMovEnt = TLancamentoEntradaMGR::CreateMgr(prOwner, false, false, false);
  FDAOMovSerEmit = TLancamentoServicoMGR::CreateMgr(prOwner, false, false);
  FDAOMovSerRec = TLancamentoServicoMGR::CreateMgr(prOwner, false, false);
  FDAODemaisDocAq = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(prOwner, false, false);
  FDAODemaisDocRec = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(prOwner, false, false);
  FDAOReducaoZ = TOKA_EMP_TREDZMGR::CreateMGR(prOwner, false, false, false);
  FDAODocECF = TOKA_EMP_TDOCECFMGR::CreateMGR(prOwner, false, false, false, false);
  FDAOC425 = TOKA_EMP_TREDZC425MGR::CreateMgr(prOwner, false, false, false, false);
  FOperacoesImob = TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(prOwner, false, false);
  FDaoTotais = TSQLMGR::CreateMgr(prOwner);
  FListaSQL = new TStringListSQL();
  AOwner = prOwner;
}

TSQLRelConfValoresPISCofins::~TSQLRelConfValoresPISCofins() {
  AOwner = nullptr;
  for (TClientDataSet* d : {FClientDataSetTotalCST, FClientDataSetTotalCFOP, FClientDataSetTotalSomenteCFOP,
                            FClientDataSetTotalNatCre, FClientDataSetTotalNatRec, FClientDataSetTotalSomenteNCM,
                            FClientDataSetTotalNcmCstNatRec, FClientDataSetTotalNcmCstNatCre, FClientDataSetTotalNcmCst})
    delete d;
  delete FDAOMovSai;
  delete FDAOMovEnt;
  delete FDAOMovSerEmit;
  delete FDAOMovSerRec;
  delete FDAODemaisDocAq;
  delete FDAODemaisDocRec;
  delete FDAOReducaoZ;
  delete FDAODocECF;
  delete FDAOC425;
  delete FOperacoesImob;
  delete FDaoTotais;
  delete FListaSQL;
}

// ---- Conditions -----------------------------------------------------------------------------

std::string TSQLRelConfValoresPISCofins::CondEmpresaSessao(const std::string& prAlias) const {
  const std::string wCond = GetWhereEmpresa(prAlias + ".");
  if (wCond.empty()) return std::string();
  if (Marcado(FMovimentoFiliais))
    return " AND (" + prAlias + ".bdCODEMP IN (SELECT bdCODEMP FROM TEMPRESAS e WHERE " + GetWhereEmpresa("e.") + " OR " +
           FEditCodEmp->GetSQLMultiSelectString("e.bdCODMATRIZ").Texto() + " )) ";
  return " AND (" + wCond + ") ";
}

std::string TSQLRelConfValoresPISCofins::JuncaoSCP(const std::string& prAlias) const {
  return " LEFT OUTER JOIN TEMPRESAS_SCP scp ON (scp.bdCODEMP = " + prAlias + ".bdCODEMP AND scp.bdCODSCP = " + prAlias +
         ".bdCODSCP AND SCP.BDREFEMP = " + prAlias + ".BDREFSOC " + (Marcado(FSepararSCP) ? "" : "AND scp.bdCODSCP = 0 ") +
         ") ";
}

std::string TSQLRelConfValoresPISCofins::JuncaoNatureza() const {
  return Marcado(FNotasNatRec) ? " INNER JOIN " : " LEFT OUTER JOIN ";
}

std::string TSQLRelConfValoresPISCofins::GetCampoNatRec(bool prCabecalho) const {
  return prCabecalho ? " cast(movimento.bdnatrec as varchar(10)) bdnatrec " : " bdnatrec ";
}

// ---- Session rows ---------------------------------------------------------------------------

namespace SQLRelConfValoresPISCofins_ {
const char* const cInsertSessao =
    "INSERT INTO TMP_TLANCAMENTOS (BDCODEMP, BDCHAVE, BDTIPOMOV, BDCRITERIO, BDDATA, BDNUMDOC, BDMODELO, BDVLRCONTAB, "
    "BDCODTER, BDESPECIE, BDTIPLAN, BDIND_OPER, BDCONDPGTO) ";
}

std::string TSQLRelConfValoresPISCofins::GetInsertTMPEntrada() const {
  return std::string(cInsertSessao) +
         "SELECT AUX.BDCODEMP, AUX.BDCHAVE, 1, 2, AUX.BDDATAENTRADAENT, AUX.BDNUMDOCINI, AUX.BDMODELO, AUX.BDVALORNOTA, "
         "AUX.BDCODTER, AUX.BDESPECIE, NULL, NULL, AUX.BDCONDPGTO FROM OKA_EMP_TMOVENT AUX WHERE AUX.BDDATAENTRADAENT " +
         GetDataStr() + " AND " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX") + CondEmpresaSessao("AUX");
}

std::vector<std::string> TSQLRelConfValoresPISCofins::GetInsertTMPSaida() const {
  const std::string wCampos =
      "AUX.BDCODEMP, AUX.BDCHAVE, 2, %C, AUX.BDDATAEMISSAO, AUX.BDNUMDOCINI, AUX.BDMODELO, AUX.BDVALORNOTA, AUX.BDCODTER, "
      "AUX.BDESPECIE, NULL, NULL, AUX.BDCONDPGTO";
  auto wCrit = [&](const char* c) { return StringReplace(wCampos, "%C", c); };
  const std::string wBase = " FROM OKA_EMP_TMOVSAI AUX LEFT OUTER JOIN VW_INT_SPEDPISCOFINS_REF SPED ON (SPED.BDCODEMP = "
                            "AUX.BDCODEMP) WHERE AUX.BDDATAEMISSAO " +
                            GetDataStr() + " AND " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX") +
                            CondEmpresaSessao("AUX");
  return {
      std::string(cInsertSessao) + "SELECT " + wCrit("2") + wBase +
          " AND COALESCE(AUX.BDCONDPGTO, 0) IN(0, 2) /*A Vista e Outras*/ ",
      std::string(cInsertSessao) + "SELECT " + wCrit("2") + wBase +
          " AND AUX.BDCONDPGTO = 1 AND (SPED.BDCODEMP IS NULL OR COALESCE(SPED.BDCODCRIT, 0) <> 1) ",
      std::string(cInsertSessao) + "SELECT " + wCrit("1") +
          " FROM (SELECT PGTO.BDCODEMP, PGTO.BDCHAVE FROM OKA_EMP_TMOVSAIPARPGTO PGTO WHERE PGTO.BDDATAPGTOPAR " +
          GetDataStr() + CondEmpresaSessao("PGTO") +
          " GROUP BY PGTO.BDCODEMP, PGTO.BDCHAVE) P INNER JOIN OKA_EMP_TMOVSAI AUX ON (AUX.BDCODEMP = P.BDCODEMP AND "
          "AUX.BDCHAVE = P.BDCHAVE) INNER JOIN VW_INT_SPEDPISCOFINS_REF SPED ON (SPED.BDCODEMP = AUX.BDCODEMP AND "
          "SPED.BDCODCRIT = 1) WHERE AUX.BDCONDPGTO = 1 AND " +
          TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX")};
}

std::vector<std::string> TSQLRelConfValoresPISCofins::GetInsertTMPSer(int prTipo) const {
  const std::string wData = TVerificaoDataServico::GetSQLCampoDataServico("AUX", "#");
  const std::string wTipLan = prTipo == 1 || prTipo == 2 ? " AND AUX.BDTIPLAN = " + IntToStr(prTipo - 1) + " " : "";
  const std::string wCampos = "AUX.BDCODEMP, AUX.BDCHAVE, 3, %C, " + wData +
                              ", AUX.BDNUMDOCINI, AUX.BDMODELO, AUX.BDVALORNOTA, AUX.BDCODTER, AUX.BDESPECIE, "
                              "AUX.BDTIPLAN, NULL, AUX.BDCONDPGTO";
  auto wCrit = [&](const char* c) { return StringReplace(wCampos, "%C", c); };
  const std::string wBase = " FROM OKA_EMP_TMOVSER AUX LEFT OUTER JOIN VW_INT_SPEDPISCOFINS_REF SPED ON (SPED.BDCODEMP = "
                            "AUX.BDCODEMP) WHERE " +
                            wData + " " + GetDataStr() + " AND " +
                            TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX") + CondEmpresaSessao("AUX") + wTipLan;
  return {
      std::string(cInsertSessao) + "SELECT " + wCrit("2") + wBase + " AND COALESCE(AUX.BDCONDPGTO,0) IN(0, 2) ",
      std::string(cInsertSessao) + "SELECT " + wCrit("2") + wBase +
          " AND AUX.BDCONDPGTO = 1 AND (SPED.BDCODEMP IS NULL OR COALESCE(SPED.BDCODCRIT, 0) <> 1) ",
      std::string(cInsertSessao) + "SELECT " + wCrit("1") +
          " FROM (SELECT PGTO.BDCODEMP, PGTO.BDCHAVE FROM OKA_EMP_TMOVSERPARPGTO PGTO WHERE PGTO.BDDATAPGTOPAR " +
          GetDataStr() + CondEmpresaSessao("PGTO") +
          " GROUP BY PGTO.BDCODEMP, PGTO.BDCHAVE) P INNER JOIN OKA_EMP_TMOVSER AUX ON (AUX.BDCODEMP = P.BDCODEMP AND "
          "AUX.BDCHAVE = P.BDCHAVE" +
          wTipLan +
          ") INNER JOIN VW_INT_SPEDPISCOFINS_REF SPED ON (SPED.BDCODEMP = AUX.BDCODEMP AND SPED.BDCODCRIT = 1) WHERE "
          "AUX.BDCONDPGTO = 1 AND " +
          TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX")};
}

std::vector<std::string> TSQLRelConfValoresPISCofins::GetInsertTMPDemDoc() const {
  const std::string wCampos =
      "AUX.BDCODEMP, AUX.BDCHAVE, 5, %C, AUX.BDDT_OPER, AUX.BDNUMDOC, NULL, AUX.BDVL_OPER, AUX.BDCODTER, NULL, NULL, "
      "AUX.BDIND_OPER, AUX.BDCONDPGTO";
  auto wCrit = [&](const char* c) { return StringReplace(wCampos, "%C", c); };
  const std::string wSemVal =
      Marcado(FImpNotasSemVal) ? " AND COALESCE(AUX.BDVLR_PIS, 0) = 0 AND COALESCE(AUX.BDVLR_COFINS, 0) = 0 " : "";
  const std::string wBase = " FROM OKA_EMP_TMOVDEMAISDOC_F100 AUX LEFT OUTER JOIN VW_INT_SPEDPISCOFINS_REF SPED ON "
                            "(SPED.BDCODEMP = AUX.BDCODEMP) WHERE AUX.BDDT_OPER " +
                            GetDataStr() + CondEmpresaSessao("AUX") + wSemVal;
  return {
      std::string(cInsertSessao) + "SELECT " + wCrit("2") + wBase +
          " AND (COALESCE(AUX.BDCONDPGTO, 0) IN (0, 2) OR (AUX.BDCONDPGTO = 1 AND AUX.BDIND_OPER = 1)) ",
      std::string(cInsertSessao) + "SELECT " + wCrit("2") + wBase +
          " AND AUX.BDCONDPGTO = 1 AND COALESCE(AUX.BDIND_OPER, 0) <> 1 AND (SPED.BDCODEMP IS NULL OR "
          "COALESCE(SPED.BDCODCRIT, 0) <> 1) ",
      std::string(cInsertSessao) + "SELECT " + wCrit("1") +
          " FROM (SELECT PGTO.BDCODEMP, PGTO.BDCHAVE FROM OKA_EMP_TMOVF100PARPGTO PGTO WHERE PGTO.BDDATAPGTOPAR " +
          GetDataStr() + CondEmpresaSessao("PGTO") +
          " GROUP BY PGTO.BDCODEMP, PGTO.BDCHAVE) P INNER JOIN OKA_EMP_TMOVDEMAISDOC_F100 AUX ON (AUX.BDCODEMP = "
          "P.BDCODEMP AND AUX.BDCHAVE = P.BDCHAVE AND COALESCE(AUX.BDIND_OPER, 0) <> 1) INNER JOIN "
          "VW_INT_SPEDPISCOFINS_REF SPED ON (SPED.BDCODEMP = AUX.BDCODEMP AND SPED.BDCODCRIT = 1) WHERE "
          "AUX.BDCONDPGTO = 1" +
          wSemVal};
}

void TSQLRelConfValoresPISCofins::SetLancamentosTMP() {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(AOwner));
  std::vector<std::string> wScript{"DELETE FROM TMP_TLANCAMENTOS"};
  if (Marcado(FEntrada)) wScript.push_back(GetInsertTMPEntrada());
  if (Marcado(FSaida))
    for (auto& s : GetInsertTMPSaida()) wScript.push_back(s);
  if (Marcado(FServico))
    for (auto& s : GetInsertTMPSer(IndiceTipLan())) wScript.push_back(s);
  if (Marcado(FDemaisDoc))
    for (auto& s : GetInsertTMPDemDoc()) wScript.push_back(s);
  const std::string wErro = wSQL->Executa_Script(wScript);
  if (!wErro.empty()) throw Exception("Não foi possível separar os documentos do período: " + wErro);
}

std::string TSQLRelConfValoresPISCofins::GetSQLTabelaTempParticipante() const {
  std::vector<std::string> wPartes;
  const std::string wEmp = GetWhereEmpresa("AUX.");
  const std::string wCondEmp = wEmp.empty() ? "" : " AND (" + wEmp + ") ";
  const std::string wEmpPgto = GetWhereEmpresa("PGTO.");
  const std::string wCondPgto = wEmpPgto.empty() ? "" : " AND (" + wEmpPgto + ") ";
  const std::string wCanc = " AND " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("AUX");
  auto wCaixa = [&](const std::string& prTabela, const std::string& prPgto, const std::string& prExtra) {
    return "SELECT AUX.BDCODTER FROM " + prTabela + " AUX INNER JOIN VW_INT_SPEDPISCOFINS_REF SPED ON (SPED.BDCODEMP = "
           "AUX.BDCODEMP AND SPED.BDCODCRIT = 1) WHERE EXISTS (SELECT 1 FROM " + prPgto +
           " PGTO WHERE PGTO.BDCODEMP = AUX.BDCODEMP AND PGTO.BDCHAVE = AUX.BDCHAVE AND PGTO.BDDATAPGTOPAR " + GetDataStr() +
           wCondPgto + ")" + prExtra + " GROUP BY AUX.BDCODTER";
  };
  if (Marcado(FEntrada))
    wPartes.push_back("SELECT AUX.BDCODTER FROM OKA_EMP_TMOVENT AUX WHERE AUX.BDDATAENTRADAENT " + GetDataStr() + wCanc +
                      wCondEmp + " GROUP BY AUX.BDCODTER");
  if (Marcado(FSaida)) {
    wPartes.push_back("SELECT AUX.BDCODTER FROM OKA_EMP_TMOVSAI AUX WHERE AUX.BDDATAEMISSAO " + GetDataStr() + wCanc +
                      wCondEmp + " GROUP BY AUX.BDCODTER");
    wPartes.push_back(wCaixa("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPARPGTO", ""));
  }
  if (Marcado(FServico)) {
    wPartes.push_back("SELECT AUX.BDCODTER FROM OKA_EMP_TMOVSER AUX WHERE " +
                      TVerificaoDataServico::GetSQLCampoDataServico("AUX", "#") + " " + GetDataStr() + wCanc + wCondEmp +
                      " GROUP BY AUX.BDCODTER");
    wPartes.push_back(wCaixa("OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERPARPGTO", " AND AUX.BDTIPLAN = 0"));
  }
  if (Marcado(FDemaisDoc)) {
    wPartes.push_back("SELECT AUX.BDCODTER FROM OKA_EMP_TMOVDEMAISDOC_F100 AUX WHERE AUX.BDDT_OPER " + GetDataStr() +
                      wCondEmp + " GROUP BY AUX.BDCODTER");
    wPartes.push_back(wCaixa("OKA_EMP_TMOVDEMAISDOC_F100", "OKA_EMP_TMOVF100PARPGTO", ""));
  }
  if (Marcado(FOperacoesImobiliarias))
    wPartes.push_back("SELECT AUX.BDCODTER FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 AUX WHERE EXISTS (SELECT 1 FROM "
                      "OKA_EMP_TMOVOPIMOBI_F200_PGTO PGTO WHERE PGTO.BDCODEMP = AUX.BDCODEMP AND PGTO.BDCHAVE = "
                      "AUX.BDCHAVE AND PGTO.BDDATAPGTO " +
                      GetDataStr() + ")" + wCondEmp + " GROUP BY AUX.BDCODTER");
  if (Marcado(FReducaoZ))
    wPartes.push_back("SELECT V.BDCODTER FROM OKA_EMP_TREDZ AUX INNER JOIN OKA_EMP_TREDZVARCFOP V ON (V.BDCODEMP = "
                      "AUX.BDCODEMP AND V.BDCHAVE = AUX.BDCHAVE) WHERE AUX.BDDATAREDZ " +
                      GetDataStr() + wCondEmp + " GROUP BY V.BDCODTER");
  if (wPartes.empty()) return std::string();
  std::string wUniao;
  for (const auto& p : wPartes) wUniao += (wUniao.empty() ? "" : " UNION ") + p;
  return "EXECUTE BLOCK AS BEGIN  delete from TMP_TERCEIRO_TROCA; INSERT INTO TMP_TERCEIRO_TROCA (BDCODTER, BDNOMETER, "
         "BDCGCTER) SELECT U.BDCODTER, (SELECT FIRST 1 R.BDNOMETER FROM TTERCEIRO_REF R WHERE R.BDCODTER = U.BDCODTER "
         "ORDER BY R.BDREFEMP DESC), T.BDCGCTER FROM (SELECT DISTINCT BDCODTER FROM (" +
         wUniao + ") X WHERE X.BDCODTER IS NOT NULL) U LEFT OUTER JOIN TTERCEIRO T ON (T.BDCODTER = U.BDCODTER); END";
}

// ---- Master list ----------------------------------------------------------------------------

std::string TSQLRelConfValoresPISCofins::GetWhereEmpresaCabecalho(const std::string& prAlias) {
  std::string wCond = TSQLRelConfValores::GetWhereEmpresaCabecalho(prAlias);
  // With branches, the master list takes the branches of the head offices selected too, as the
  // detail datasets do (else their rows would hang on no company of the list).
  if (!wCond.empty() && Marcado(FMovimentoFiliais))
    wCond = prAlias + "bdCODEMP IN (SELECT bdCODEMP FROM TEMPRESAS e WHERE " + GetWhereEmpresa("e.") + " OR " +
            FEditCodEmp->GetSQLMultiSelectString("e.bdCODMATRIZ").Texto() + ")";
  if (!Marcado(FSepararSCP)) return wCond;
  std::vector<std::string> wPartes;
  auto wSessao = [&](int prTipo, const std::string& prItens) {
    wPartes.push_back("SELECT T.BDCODEMP, COALESCE(I.BDCODSCP, 0) BDCODSCP, I.BDREFSOC FROM TMP_TLANCAMENTOS T LEFT "
                      "OUTER JOIN " + prItens + " I ON (I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE) WHERE "
                      "T.BDTIPOMOV = " + IntToStr(prTipo));
  };
  if (Marcado(FEntrada)) wSessao(1, "OKA_EMP_TMOVENTITENS");
  if (Marcado(FSaida)) wSessao(2, "OKA_EMP_TMOVSAIITENS");
  if (Marcado(FServico)) wSessao(3, "OKA_EMP_TMOVSERITENS");
  if (Marcado(FDemaisDoc)) wSessao(5, "OKA_EMP_TMOVDEMAISDOC_F100");
  const std::string wEmp = GetWhereEmpresa("OP.");
  if (Marcado(FOperacoesImobiliarias))
    wPartes.push_back("SELECT OP.BDCODEMP, COALESCE(OP.BDCODSCP, 0) BDCODSCP, OP.BDREFSOC FROM "
                      "OKA_EMP_TMOVOPIMOBILIARIA_F200 OP LEFT OUTER JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP = "
                      "OP.BDCODEMP AND U.BDCODEMPREENDIMENTO = OP.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = "
                      "OP.BDCODIGOUNIIMOB) WHERE 1 = 1" +
                      (wEmp.empty() ? std::string() : " AND (" + wEmp + ")") +
                      (Marcado(FLanRET) ? std::string()
                                        : " AND COALESCE(TRIM(UPPER(U.BDOPTANTERET)), 'FALSE') IN ('', 'FALSE')"));
  if (Marcado(FReducaoZ)) {
    const std::string wEmpZ = GetWhereEmpresa("Z.");
    wPartes.push_back("SELECT V.BDCODEMP, COALESCE(V.BDCODSCP, 0) BDCODSCP, V.BDREFSOC FROM OKA_EMP_TREDZ Z INNER JOIN "
                      "OKA_EMP_TREDZVARCFOP V ON (V.BDCODEMP = Z.BDCODEMP AND V.BDCHAVE = Z.BDCHAVE) WHERE Z.BDDATAREDZ " +
                      GetDataStr() + (wEmpZ.empty() ? std::string() : " AND (" + wEmpZ + ")") +
                      " GROUP BY V.BDCODEMP, V.BDCODSCP, V.BDREFSOC");
  }
  if (wPartes.empty()) return wCond;
  std::string wUniao;
  for (const auto& p : wPartes) wUniao += (wUniao.empty() ? "" : " UNION ALL ") + p;
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  std::string wLista;
  try {
    wSQL->CommandText("SELECT DISTINCT COALESCE(scp.bdCODEMPSCP, m.bdCODEMP) AS bdCODEMP FROM ( " + wUniao +
                      "      ) m LEFT OUTER JOIN TEMPRESAS_SCP scp ON (scp.bdCODEMP = m.bdCODEMP AND scp.bdCODSCP = "
                      "m.bdCODSCP AND SCP.BDREFEMP = M.BDREFSOC) GROUP BY BDCODEMP ");
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
      wLista += (wLista.empty() ? "" : ", ") + IntToStr(wSQL->FN("BDCODEMP").AsInteger());
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (wLista.empty()) return wCond;
  return (Trim(prAlias).empty() ? std::string() : prAlias) + "bdCODEMP IN (" + wLista + ") ";
}

void TSQLRelConfValoresPISCofins::GravaCodigosEmpresa() {
  TSQLRelConfValores::GravaCodigosEmpresa();
  const std::vector<TDAOFactory*> wDaos{FDAOMovSai,      FDAOMovEnt,       FDAOMovSerEmit, FDAOMovSerRec,
                                        FDAODemaisDocAq, FDAODemaisDocRec, FOperacoesImob, FDAOReducaoZ};
  for (FDaoEmpresa->First(); !FDaoEmpresa->Eof(); FDaoEmpresa->Next())
    for (TDAOFactory* d : wDaos)
      if (GravaEmpresa(d)) break;
  FClientDataSetEmpresa->First();
  SetMasterSourceMasterFields();
}

void TSQLRelConfValoresPISCofins::SetMasterSourceMasterFields() {
  const std::vector<std::pair<TDAOFactory*, const char*>> wOrdens{
      {FDAOMovEnt, "BDCODEMP;bddataentradaent;bdnumdocini"},
      {FDAOMovSai, "BDCODEMP;bddataemissao;bdnumdocini"},
      {FDAOMovSerEmit, "BDCODEMP;bddataemissao"},
      {FDAOMovSerRec, "BDCODEMP;bddataemissao"},
      {FDAODemaisDocAq, "BDCODEMP;bddt_oper"},
      {FDAODemaisDocRec, "BDCODEMP;bddt_oper"},
      {FDAOReducaoZ, "BDCODEMP;bddataredz"},
      {FOperacoesImob, "BDCODEMP;BDDATAPGTO;BDCHAVE;BDORDEMPGTO"}};
  for (auto [d, o] : wOrdens)
    if (d && d->Active()) d->SetIndexFieldNamesProperty(o);
}

// ---- Movement statements --------------------------------------------------------------------

namespace SQLRelConfValoresPISCofins_ {

// The sums of the note statements.
const char* const cSomasNotas =
    ", SUM(movimento.bdvlritem) bdvlritem, SUM(movimento.bdbcpis) bdbcpis, SUM(movimento.bdvlrpis) bdvlrpis, "
    "SUM(movimento.bdbccofins) bdbccofins, SUM(movimento.bdvlrcofins) bdvlrcofins";
const char* const cSomasServicos =
    ", SUM(movimento.BDVL_ITEM) BDVLRITEM, SUM(movimento.BDVL_BC_PIS) bdbcpis, SUM(movimento.BDVL_PIS) bdvlrpis, "
    "SUM(movimento.BDVL_BC_COFINS) bdbccofins, SUM(movimento.BDVL_COFINS) bdvlrcofins";
const char* const cSomasDemaisDoc =
    ", SUM(movimento.bdvlritem) bdvlritem, SUM(movimento.bdvlritem) bdvlrcontab, SUM(movimento.bdbcpis) bdbcpis, "
    "SUM(movimento.bdvlrpis) bdvlrpis, SUM(movimento.bdbccofins) bdbccofins, SUM(movimento.bdvlrcofins) bdvlrcofins";

// The statement around a union: the reported company, the columns of the total kind, the sums,
// the posting company; the SCP join, the option joins and conditions, the grouping.
std::string Externo(bool prLigado, const std::vector<TColuna>& prColunas, const std::string& prSomas,
                    const std::string& prUniao, const std::string& prSCP, const std::string& prJuncoes,
                    const std::vector<std::string>& prCondicoes) {
  std::string w = std::string("select ") + (prLigado ? "" : " first 0 ") +
                  " COALESCE(scp.bdCODEMPSCP, movimento.bdCODEMP) AS bdCODEMP" + Juntar(prColunas, false) + prSomas +
                  ", movimento.bdcodemp BDCODEMPLAN from ( " + prUniao + " ) movimento " + prSCP + prJuncoes;
  std::string wOnde;
  for (const auto& c : prCondicoes) wOnde += (wOnde.empty() ? " where " : " and ") + c;
  return w + wOnde + " group by movimento.bdcodemp, scp.bdCODEMPSCP" + Juntar(prColunas, true);
}

// Lookups of a detail row's CSTs (alias prDet, its code columns).
std::string CSTs(const std::string& prDet, const std::string& prPis, const std::string& prCof, const std::string& prSufixo) {
  return " LEFT OUTER JOIN OKA_BASE_TTABCSTPIS CP" + prSufixo + " ON (CP" + prSufixo + ".BDCODCSTPIS = " + prDet + "." +
         prPis + ") LEFT OUTER JOIN OKA_BASE_TTABCSTCOF CC" + prSufixo + " ON (CC" + prSufixo + ".BDCODCSTCOF = " + prDet +
         "." + prCof + ") ";
}

// The first item line of the session row's note (its CFOP, SCP code and reference).
std::string PrimeiroItem(const std::string& prItens, const std::string& prColuna) {
  return "(SELECT FIRST 1 I1." + prColuna + " FROM " + prItens +
         " I1 WHERE I1.BDCODEMP = MOV.BDCODEMP AND I1.BDCHAVE = MOV.BDCHAVE ORDER BY I1.BDORDEM)";
}

// The amount received in the period per document of the session's cash-regime rows of kind prTipo.
std::string Recebimentos(const std::string& prPgto, int prTipo, const std::string& prPeriodo, bool prArredonda) {
  const std::string wValor = prArredonda ? Arred2(Recebido("P")) : Recebido("P");
  return "(SELECT P.BDCODEMP, P.BDCHAVE, SUM(" + wValor + ") BDRECEBIDO FROM " + prPgto +
         " P INNER JOIN TMP_TLANCAMENTOS T ON (T.BDCODEMP = P.BDCODEMP AND T.BDCHAVE = P.BDCHAVE AND T.BDTIPOMOV = " +
         IntToStr(prTipo) + " AND T.BDCRITERIO = 1) WHERE P.BDDATAPGTOPAR " + prPeriodo +
         " AND P.BDCODTIPOBAIXA = 1 GROUP BY P.BDCODEMP, P.BDCHAVE)";
}

// The accounting value of the items whose CFOP generates installments, per session document.
std::string TotalReferencia(const std::string& prItens, int prTipo) {
  return "(SELECT I.BDCODEMP, I.BDCHAVE, SUM(I.BDVLRCONTAB) BDTOTAL FROM " + prItens +
         " I INNER JOIN TMP_TLANCAMENTOS T ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE AND T.BDTIPOMOV = " +
         IntToStr(prTipo) + " AND T.BDCRITERIO = 1) INNER JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = I.BDCODNAT) WHERE "
         "UPPER(TRIM(N.BDLANCPARCELAMENTO)) = 'TRUE' GROUP BY I.BDCODEMP, I.BDCHAVE)";
}

std::string LevaSpedCont(const std::string& prItens) {
  return "EXISTS (SELECT 1 FROM " + prItens +
         " I2 LEFT OUTER JOIN OKA_BASE_TNATOP N2 ON (N2.BDCODNAT = I2.BDCODNAT) WHERE I2.BDCODEMP = movimento.BDCODEMP "
         "AND I2.BDCHAVE = movimento.BDCHAVE AND COALESCE(UPPER(TRIM(N2.BDNAOEXPEFDCONT)), '') IN ('', 'FALSE'))";
}

// The notes (once each) having an item whose accounting value differs from its product lines'.
std::string NotasDifVal(int prTipo, const std::string& prItens, const std::string& prProdutos, bool prF500) {
  std::string w = "(SELECT DISTINCT I.BDCODEMP, I.BDCHAVE FROM " + prItens +
                  " I INNER JOIN TMP_TLANCAMENTOS T ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE AND "
                  "T.BDTIPOMOV = " +
                  IntToStr(prTipo) + (prTipo == 2 ? " AND T.BDCRITERIO = 2" : "") +
                  ") WHERE COALESCE(I.BDVLRCONTAB, 0) <> (SELECT COALESCE(SUM(COALESCE(P.BDVLRITEM, 0) - "
                  "COALESCE(P.BDVLRDESC, 0)), 0) FROM " +
                  prProdutos + " P WHERE P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE AND P.BDORDEM = I.BDORDEM)";
  // An item's F500 rows are compared only when it has some (else every item would differ).
  if (prF500)
    w += " OR (EXISTS (SELECT 1 FROM OKA_EMP_TF500SAI F WHERE F.BDCODEMP = I.BDCODEMP AND F.BDCHAVE = I.BDCHAVE AND "
         "F.BDORDEM = I.BDORDEM) AND COALESCE(I.BDVLRCONTAB, 0) <> (SELECT COALESCE(SUM(F.BDVLRREC), 0) FROM "
         "OKA_EMP_TF500SAI F WHERE F.BDCODEMP = I.BDCODEMP AND F.BDCHAVE = I.BDCHAVE AND F.BDORDEM = I.BDORDEM))";
  return w + ")";
}

// The columns of each total kind on the credit side (incoming notes, services received), after the
// detail columns prMovimento of kind ttrMovimento.
std::vector<TColuna> ColunasCredito(TTipoTotalRelatorio prTipo, std::vector<TColuna> prMovimento) {
  const TColuna wContab = Soma("bdVLRCONTAB", "bdVLRCONTAB");
  switch (prTipo) {
    case ttrMovimento: prMovimento.push_back(wContab); return prMovimento;
    case ttrTotalCST: return {C("bdcstpis"), C("bdcstcof"), wContab};
    case ttrTotalCFOP: return {C("bdcodnat"), C("bdcstpis"), C("bdcstcof"), wContab};
    case ttrNatCred: return {C("bdregexp"), C("bdcstpis"), C("bdcstcof"), wContab};
    case ttrTotalSomenteCFOP: return {C("bdchave"), C("bdcodnat"), wContab};
    case ttrTotalSomenteNCM: return {C("bdCHAVE"), C("bdNCMPROD"), wContab};
    case ttrTotalNcmCstNat: return {C("bdCHAVE"), C("bdNCMPROD"), C("bdcstpis"), C("bdcstcof"), C("bdregexp"), wContab};
    case ttrTotalNcmCst: return {C("bdCHAVE"), C("bdNCMPROD"), C("bdcstpis"), C("bdcstcof"), wContab};
    case ttrNatRec: break;
  }
  return {};
}

}  // namespace SQLRelConfValoresPISCofins_

std::string TSQLRelConfValoresPISCofins::GetSQLEntrada(TTipoTotalRelatorio prTipo) {
  FLista->Clear();
  const std::vector<TColuna> wCol =
      ColunasCredito(prTipo, {C("bdchave"), C("bddataentradaent"), C("bdnumdocini"), C("bdmodelo"), C("bdcodnat"),
                              C("bdcstpis"), C("bdcstcof"), C("bdregexp"), C("BDALIQPIS"), C("BDALIQCOFINS")});
  const std::string wNat = JuncaoNatureza();
  const std::string wCabeca =
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA bddataentradaent, MOV.BDNUMDOC bdnumdocini, MOV.BDMODELO bdmodelo, ";
  std::string wUniao;
  if (Marcado(FImpNotasSemProd)) {
    wUniao = wCabeca +
             "IT.BDCODNAT bdcodnat, CAST(NULL AS VARCHAR(3)) bdcstpis, CAST(NULL AS VARCHAR(3)) bdcstcof, "
             "CAST(NULL AS VARCHAR(10)) bdregexp, 0 BDALIQPIS, 0 BDALIQCOFINS, IT.BDVLRCONTAB bdvlrcontab, 0 bdvlritem, "
             "0 bdbcpis, 0 bdvlrpis, 0 bdbccofins, 0 bdvlrcofins, '0' bdNCMPROD, COALESCE(IT.BDCODSCP, 0) bdCODSCP, "
             "IT.BDREFSOC FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVENTITENS IT ON (IT.BDCODEMP = MOV.BDCODEMP AND "
             "IT.BDCHAVE = MOV.BDCHAVE) WHERE MOV.BDTIPOMOV = 1 AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVPROENT P WHERE "
             "P.BDCODEMP = IT.BDCODEMP AND P.BDCHAVE = IT.BDCHAVE AND P.BDORDEM = IT.BDORDEM) AND NOT EXISTS (SELECT 1 "
             "FROM OKA_EMP_TD100ENT D WHERE D.BDCODEMP = MOV.BDCODEMP AND D.BDCHAVE = MOV.BDCHAVE) AND NOT EXISTS "
             "(SELECT 1 FROM OKA_EMP_TC500ENT D WHERE D.BDCODEMP = MOV.BDCODEMP AND D.BDCHAVE = MOV.BDCHAVE) AND NOT "
             "EXISTS (SELECT 1 FROM OKA_EMP_TD500ENT D WHERE D.BDCODEMP = MOV.BDCODEMP AND D.BDCHAVE = MOV.BDCHAVE)";
  } else {
    auto wDetalhe = [&](const std::string& prTabela, const std::string& prModelos) {
      return wCabeca + PrimeiroItem("OKA_EMP_TMOVENTITENS", "BDCODNAT") +
             " bdcodnat, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, NB.BDREGEXP bdregexp, D.BDALIQ_PIS BDALIQPIS, "
             "D.BDALIQ_COF BDALIQCOFINS, MOV.BDVLRCONTAB bdvlrcontab, MOV.BDVLRCONTAB bdvlritem, D.BDVL_BC_PIS bdbcpis, "
             "D.BDVLRPIS bdvlrpis, D.BDVL_BC_COF bdbccofins, D.BDVLRCOFINS bdvlrcofins, CAST(NULL AS VARCHAR(10)) "
             "bdNCMPROD, COALESCE(" +
             PrimeiroItem("OKA_EMP_TMOVENTITENS", "BDCODSCP") + ", 0) bdCODSCP, " +
             PrimeiroItem("OKA_EMP_TMOVENTITENS", "BDREFSOC") + " BDREFSOC FROM TMP_TLANCAMENTOS MOV INNER JOIN " +
             prTabela + " D ON (D.BDCODEMP = MOV.BDCODEMP AND D.BDCHAVE = MOV.BDCHAVE)" +
             CSTs("D", "BDCODCSTPIS", "BDCODCSTCOF", "") + wNat +
             "OKA_BASE_TNATBCPISCOFINS NB ON (NB.BDCODNATBC = D.BDCODNATBC) WHERE MOV.BDTIPOMOV = 1 AND "
             "COALESCE(MOV.BDMODELO, 0) in " +
             prModelos;
    };
    wUniao = wDetalhe("OKA_EMP_TD100ENT", cModelosTransporte) + " UNION ALL " +
             wDetalhe("OKA_EMP_TC500ENT", "(6,28,29,66)") + " UNION ALL " + wDetalhe("OKA_EMP_TD500ENT", "(21,22,62)") +
             " UNION ALL " + wCabeca +
             "IT.BDCODNAT bdcodnat, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, NB.BDREGEXP bdregexp, PRO.BDALIQPIS, "
             "PRO.BDALIQCOFINS, " +
             (prTipo == ttrTotalSomenteCFOP ? "IT.BDVLRCONTAB" : "PRO.BDVLRITEM") +
             " bdvlrcontab, PRO.BDVLRITEM bdvlritem, PRO.BDBCPIS bdbcpis, PRO.BDVLRPIS bdvlrpis, PRO.BDBCCOFINS "
             "bdbccofins, PRO.BDVLRCOFINS bdvlrcofins, V.BDNCMPROD bdNCMPROD, COALESCE(IT.BDCODSCP, 0) bdCODSCP, "
             "IT.BDREFSOC FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVENTITENS IT ON (IT.BDCODEMP = MOV.BDCODEMP "
             "AND IT.BDCHAVE = MOV.BDCHAVE) INNER JOIN OKA_EMP_TMOVPROENT PRO ON (PRO.BDCODEMP = IT.BDCODEMP AND "
             "PRO.BDCHAVE = IT.BDCHAVE AND PRO.BDORDEM = IT.BDORDEM)" +
             CSTs("PRO", "BDCODCSTPIS", "BDCODCSTCOF", "") + wNat +
             "OKA_BASE_TNATBCPISCOFINS NB ON (NB.BDCODNATBC = PRO.BDCODNATBC) LEFT OUTER JOIN TCADPRO_VINC V ON "
             "(V.BDCODEMP = PRO.BDCODEMP AND V.BDCODPROD = CAST(PRO.BDCODPROD AS VARCHAR(60))) WHERE MOV.BDTIPOMOV = 1 "
             "AND COALESCE(MOV.BDMODELO, 0) not in " +
             cModelosSemProduto;
  }
  std::string wJuncoes;
  std::vector<std::string> wCond;
  if (Marcado(FImpNotasDifVal))
    wJuncoes += " INNER JOIN " + NotasDifVal(1, "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT", false) +
                " DIF ON (DIF.BDCODEMP = movimento.BDCODEMP AND DIF.BDCHAVE = movimento.BDCHAVE) ";
  if (Marcado(FNaoLevaSpedCont)) wCond.push_back(LevaSpedCont("OKA_EMP_TMOVENTITENS"));
  if (Marcado(FImpNotasSemVal))
    wCond.push_back("COALESCE(movimento.bdvlrpis, 0) = 0 and COALESCE(movimento.bdvlrcofins, 0) = 0");
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.bdbcpis <> movimento.bdbccofins) or (movimento.bdcstpis <> movimento.bdcstcof))");
  const std::string w =
      Externo(Marcado(FEntrada), wCol, cSomasNotas, wUniao, JuncaoSCP("movimento"), wJuncoes, wCond);
  FLista->Add(w);
  GravaArquivoMicro(w);
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLSaida(TTipoTotalRelatorio prTipo) {
  std::vector<TColuna> wCol;
  const TColuna wContab = Soma("BDVLRCONTAB", "bdVLRCONTAB");
  const TColuna wCaixa = C("BDREGCAIXA");
  switch (prTipo) {
    case ttrMovimento:
      wCol = {C("bdchave"), C("bddataemissao"), C("bdnumdocini"), C("bdmodelo"), C("bdcodnat"), C("bdcstpis"),
              C("bdcstcof"), cNatRec, C("bdtabela"), C("BDALIQPIS"), C("bdaliqcofins"), wContab};
      break;
    case ttrTotalCST: wCol = {C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrTotalCFOP: wCol = {C("bdcodnat"), C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrNatRec: wCol = {cNatRec, C("bdtabela"), C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrTotalSomenteCFOP: wCol = {C("bdchave"), C("bdcodnat"), wContab, wCaixa}; break;
    case ttrTotalSomenteNCM: wCol = {C("bdCHAVE"), C("bdNCMPROD"), wCaixa, wContab}; break;
    case ttrTotalNcmCstNat:
      wCol = {cNatRec, C("bdCHAVE"), C("bdNCMPROD"), C("bdcstpis"), C("bdcstcof"), wCaixa, wContab};
      break;
    case ttrTotalNcmCst: wCol = {C("bdCHAVE"), C("bdNCMPROD"), C("bdcstpis"), C("bdcstcof"), wCaixa, wContab}; break;
    case ttrNatCred: break;
  }
  const std::string wNat = JuncaoNatureza();
  const std::string wPeriodo = GetDataStr();
  const std::string wCabeca =
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA bddataemissao, MOV.BDNUMDOC bdnumdocini, MOV.BDMODELO bdmodelo, ";
  const std::string wFim = ", COALESCE(IT.BDCODSCP, 0) bdCODSCP, IT.BDREFSOC";
  const std::string wItens = " FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVSAIITENS IT ON (IT.BDCODEMP = "
                             "MOV.BDCODEMP AND IT.BDCHAVE = MOV.BDCHAVE) ";
  std::string wUniao;
  if (Marcado(FImpNotasSemProd)) {
    wUniao = wCabeca +
             "IT.BDCODNAT bdcodnat, CAST(NULL AS VARCHAR(3)) bdcstpis, CAST(NULL AS VARCHAR(3)) bdcstcof, NULL bdnatrec, "
             "CAST(NULL AS VARCHAR(10)) bdtabela, 0 BDALIQPIS, 0 BDALIQCOFINS, MOV.BDVLRCONTAB bdvlrcontab, "
             "MOV.BDVLRCONTAB bdvlritem, 0 bdbcpis, 0 bdvlrpis, 0 bdbccofins, 0 bdvlrcofins, '0' bdNCMPROD" +
             wFim + ", CAST(NULL AS VARCHAR(5)) BDREGCAIXA" + wItens +
             "WHERE MOV.BDTIPOMOV = 2 AND MOV.BDCRITERIO = 2 AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVPROSAI P WHERE "
             "P.BDCODEMP = IT.BDCODEMP AND P.BDCHAVE = IT.BDCHAVE AND P.BDORDEM = IT.BDORDEM) AND NOT EXISTS (SELECT 1 "
             "FROM OKA_EMP_TF500SAI F WHERE F.BDCODEMP = IT.BDCODEMP AND F.BDCHAVE = IT.BDCHAVE AND F.BDORDEM = "
             "IT.BDORDEM) AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TD100SAI D WHERE D.BDCODEMP = MOV.BDCODEMP AND "
             "D.BDCHAVE = MOV.BDCHAVE) AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TD400SAI D WHERE D.BDCODEMP = MOV.BDCODEMP "
             "AND D.BDCHAVE = MOV.BDCHAVE)";
  } else {
    const std::string wTemProduto = "COALESCE(PRO.BDCODPROD, 0) <> 0";
    auto wEscolhe = [&](const std::string& prProduto, const std::string& prF500) {
      return "IIF(" + wTemProduto + ", " + prProduto + ", " + prF500 + ")";
    };
    // Products with the F500 rows of their items, on accrual.
    wUniao = wCabeca + "IT.BDCODNAT bdcodnat, " + wEscolhe("CP.BDCSTPIS", "CPF.BDCSTPIS") + " bdcstpis, " +
             wEscolhe("CC.BDCSTCOF", "CCF.BDCSTCOF") + " bdcstcof, " + wEscolhe("NR.BDNATREC", "NRF.BDNATREC") +
             " bdnatrec, " + wEscolhe("NR.BDTABELA", "NRF.BDTABELA") + " bdtabela, " +
             wEscolhe("PRO.BDALIQPIS", "F5.BDALIQPIS") + " BDALIQPIS, " + wEscolhe("PRO.BDALIQCOFINS", "F5.BDALIQCOF") +
             " BDALIQCOFINS, " +
             (prTipo == ttrTotalSomenteCFOP ? std::string("IT.BDVLRCONTAB") : wEscolhe("PRO.BDVLRITEM", "F5.BDVLRREC")) +
             " bdvlrcontab, " + wEscolhe("PRO.BDVLRITEM", "F5.BDVLRREC") + " bdvlritem, " +
             wEscolhe("PRO.BDBCPIS", "F5.BDBASEPIS") + " bdbcpis, " + wEscolhe("PRO.BDVLRPIS", "F5.BDVLRPIS") +
             " bdvlrpis, " + wEscolhe("PRO.BDBCCOFINS", "F5.BDBASECOF") + " bdbccofins, " +
             wEscolhe("PRO.BDVLRCOFINS", "F5.BDVLRCOF") + " bdvlrcofins, V.BDNCMPROD bdNCMPROD" + wFim +
             ", 'FALSE' BDREGCAIXA" + wItens +
             "LEFT OUTER JOIN OKA_EMP_TMOVPROSAI PRO ON (PRO.BDCODEMP = IT.BDCODEMP AND PRO.BDCHAVE = IT.BDCHAVE AND "
             "PRO.BDORDEM = IT.BDORDEM) LEFT OUTER JOIN OKA_EMP_TF500SAI F5 ON (F5.BDCODEMP = IT.BDCODEMP AND F5.BDCHAVE "
             "= IT.BDCHAVE AND F5.BDORDEM = IT.BDORDEM)" +
             CSTs("PRO", "BDCODCSTPIS", "BDCODCSTCOF", "") + CSTs("F5", "BDCODCSTPIS", "BDCODCSTCOF", "F") + wNat +
             "OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = PRO.BDCODNATREC) " + wNat +
             "OKA_BASE_TTAB_NATREC NRF ON (NRF.BDCODNATREC = F5.BDCODNATREC) LEFT OUTER JOIN TCADPRO_VINC V ON "
             "(V.BDCODEMP = PRO.BDCODEMP AND V.BDCODPROD = CAST(PRO.BDCODPROD AS VARCHAR(60))) WHERE MOV.BDTIPOMOV = 2 "
             "AND MOV.BDCRITERIO = 2 AND COALESCE(MOV.BDMODELO, 0) in " +
             cModelosProdutosSaida + " AND (F5.BDCODEMP IS NOT NULL OR PRO.BDCODEMP IS NOT NULL)";
    // Transport on accrual and telecommunication issued.
    auto wDetalhe = [&](const std::string& prTabela, const std::string& prPis, const std::string& prCof,
                        const std::string& prCriterio, const std::string& prModelos) {
      return wCabeca + PrimeiroItem("OKA_EMP_TMOVSAIITENS", "BDCODNAT") +
             " bdcodnat, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, NR.BDNATREC bdnatrec, NR.BDTABELA bdtabela, "
             "D.BDALIQ_PIS BDALIQPIS, D.BDALIQ_COF BDALIQCOFINS, MOV.BDVLRCONTAB bdvlrcontab, MOV.BDVLRCONTAB bdvlritem, "
             "D.BDVL_BC_PIS bdbcpis, D." +
             prPis + " bdvlrpis, D.BDVL_BC_COF bdbccofins, D." + prCof +
             " bdvlrcofins, CAST(NULL AS VARCHAR(10)) bdNCMPROD, COALESCE(" +
             PrimeiroItem("OKA_EMP_TMOVSAIITENS", "BDCODSCP") + ", 0) bdCODSCP, " +
             PrimeiroItem("OKA_EMP_TMOVSAIITENS", "BDREFSOC") +
             " BDREFSOC, 'FALSE' BDREGCAIXA FROM TMP_TLANCAMENTOS MOV INNER JOIN " + prTabela +
             " D ON (D.BDCODEMP = MOV.BDCODEMP AND D.BDCHAVE = MOV.BDCHAVE)" + CSTs("D", "BDCODCSTPIS", "BDCODCSTCOF", "") +
             wNat + "OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = D.BDCODNATREC) WHERE MOV.BDTIPOMOV = 2" + prCriterio +
             " AND COALESCE(MOV.BDMODELO, 0) in " + prModelos;
    };
    wUniao += " UNION ALL " + wDetalhe("OKA_EMP_TD100SAI", "BDVLRPIS", "BDVLRCOFINS", " AND MOV.BDCRITERIO = 2",
                                       cModelosTransporte);
    wUniao += " UNION ALL " + wDetalhe("OKA_EMP_TD400SAI", "BDVL_PIS", "BDVL_COF", "", "(13, 14, 15, 16)");
    // Products of cash-regime companies: the share received in the period.
    const std::string wProp = Proporcao("REC.BDRECEBIDO", "REF.BDTOTAL");
    auto wParte = [&](const std::string& prColuna) { return "SUM(" + Arred2(wProp + " * COALESCE(" + prColuna + ", 0)") + ")"; };
    wUniao += " UNION ALL " + wCabeca +
              "IT.BDCODNAT bdcodnat, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, NR.BDNATREC bdnatrec, NR.BDTABELA "
              "bdtabela, PRO.BDALIQPIS, PRO.BDALIQCOFINS, SUM(" +
              Arred2("IIF(COALESCE(REF.BDTOTAL, 0) = 0, 0, REC.BDRECEBIDO * COALESCE(PRO.BDVLRITEM, 0) / REF.BDTOTAL)") +
              ") bdvlrcontab, 0 bdvlritem, " + wParte("PRO.BDBCPIS") + " bdbcpis, " + wParte("PRO.BDVLRPIS") +
              " bdvlrpis, " + wParte("PRO.BDBCCOFINS") + " bdbccofins, " + wParte("PRO.BDVLRCOFINS") +
              " bdvlrcofins, V.BDNCMPROD bdNCMPROD" + wFim + ", 'TRUE' BDREGCAIXA" + wItens +
              "INNER JOIN OKA_EMP_TMOVPROSAI PRO ON (PRO.BDCODEMP = IT.BDCODEMP AND PRO.BDCHAVE = IT.BDCHAVE AND "
              "PRO.BDORDEM = IT.BDORDEM AND (PRO.BDCODCSTPIS IS NOT NULL OR PRO.BDCODCSTCOF IS NOT NULL)) INNER JOIN " +
              Recebimentos("OKA_EMP_TMOVSAIPARPGTO", 2, wPeriodo, false) +
              " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE) LEFT OUTER JOIN " +
              TotalReferencia("OKA_EMP_TMOVSAIITENS", 2) +
              " REF ON (REF.BDCODEMP = MOV.BDCODEMP AND REF.BDCHAVE = MOV.BDCHAVE)" +
              CSTs("PRO", "BDCODCSTPIS", "BDCODCSTCOF", "") +
              "LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = PRO.BDCODNATREC) LEFT OUTER JOIN "
              "TCADPRO_VINC V ON (V.BDCODEMP = PRO.BDCODEMP AND V.BDCODPROD = CAST(PRO.BDCODPROD AS VARCHAR(60))) WHERE "
              "MOV.BDTIPOMOV = 2 AND MOV.BDCRITERIO = 1 AND COALESCE(MOV.BDMODELO, 0) in " +
              cModelosProdutosSaida +
              " GROUP BY MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA, MOV.BDNUMDOC, MOV.BDMODELO, IT.BDCODNAT, CP.BDCSTPIS, "
              "CC.BDCSTCOF, NR.BDNATREC, NR.BDTABELA, PRO.BDALIQPIS, PRO.BDALIQCOFINS, V.BDNCMPROD, IT.BDCODSCP, "
              "IT.BDREFSOC";
    // Transport of cash-regime companies.
    const std::string wPropT = Proporcao("REC.BDRECEBIDO", "MOV.BDVLRCONTAB");
    wUniao += " UNION ALL " + wCabeca + PrimeiroItem("OKA_EMP_TMOVSAIITENS", "BDCODNAT") +
              " bdcodnat, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, NR.BDNATREC bdnatrec, NR.BDTABELA bdtabela, "
              "D.BDALIQ_PIS BDALIQPIS, D.BDALIQ_COF BDALIQCOFINS, REC.BDRECEBIDO bdvlrcontab, 0 bdvlritem, " +
              Arred2(wPropT + " * COALESCE(D.BDVL_BC_PIS, 0)") + " bdbcpis, " +
              Arred2(wPropT + " * COALESCE(D.BDVLRPIS, 0)") + " bdvlrpis, " +
              Arred2(wPropT + " * COALESCE(D.BDVL_BC_COF, 0)") + " bdbccofins, " +
              Arred2(wPropT + " * COALESCE(D.BDVLRCOFINS, 0)") + " bdvlrcofins, CAST(NULL AS VARCHAR(10)) bdNCMPROD, COALESCE(" +
              PrimeiroItem("OKA_EMP_TMOVSAIITENS", "BDCODSCP") + ", 0) bdCODSCP, " +
              PrimeiroItem("OKA_EMP_TMOVSAIITENS", "BDREFSOC") +
              " BDREFSOC, 'TRUE' BDREGCAIXA FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TD100SAI D ON (D.BDCODEMP = "
              "MOV.BDCODEMP AND D.BDCHAVE = MOV.BDCHAVE) INNER JOIN " +
              Recebimentos("OKA_EMP_TMOVSAIPARPGTO", 2, wPeriodo, false) +
              " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE)" +
              CSTs("D", "BDCODCSTPIS", "BDCODCSTCOF", "") +
              "LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = D.BDCODNATREC) WHERE MOV.BDTIPOMOV = 2 AND "
              "MOV.BDCRITERIO = 1 AND COALESCE(MOV.BDMODELO, 0) in " +
              cModelosTransporte;
  }
  std::string wJuncoes;
  std::vector<std::string> wCond;
  if (Marcado(FImpNotasDifVal))
    wJuncoes += " INNER JOIN " + NotasDifVal(2, "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVPROSAI", true) +
                " DIF ON (DIF.BDCODEMP = movimento.BDCODEMP AND DIF.BDCHAVE = movimento.BDCHAVE) ";
  if (Marcado(FNaoLevaSpedCont)) wCond.push_back(LevaSpedCont("OKA_EMP_TMOVSAIITENS"));
  if (Marcado(FImpNotasSemVal))
    wCond.push_back("COALESCE(movimento.bdvlrpis, 0) = 0 and COALESCE(movimento.bdvlrcofins, 0) = 0");
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.bdbcpis <> movimento.bdbccofins) or (movimento.bdcstpis <> movimento.bdcstcof))");
  const std::string w = Externo(Marcado(FSaida), wCol, cSomasNotas, wUniao, JuncaoSCP("movimento"), wJuncoes, wCond);
  GravaArquivoMicro(w);
  return w;
}

namespace SQLRelConfValoresPISCofins_ {
const char* const cItensServico =
    " FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVSERITENS IT ON (IT.BDCODEMP = MOV.BDCODEMP AND IT.BDCHAVE = "
    "MOV.BDCHAVE) ";
const char* const cA170 = "OKA_EMP_TA170 A ON (A.BDCODEMP = IT.BDCODEMP AND A.BDCHAVE = IT.BDCHAVE AND A.BDORDEM = IT.BDORDEM) ";
const char* const cNCMA170 =
    " LEFT OUTER JOIN TCADPRO_VINC V ON (V.BDCODEMP = A.BDCODEMP AND V.BDCODPROD = CAST(A.BDCODPROD AS VARCHAR(60))) ";
}  // namespace SQLRelConfValoresPISCofins_

std::string TSQLRelConfValoresPISCofins::GetSQLServicoEmit(TTipoTotalRelatorio prTipo) {
  std::vector<TColuna> wCol;
  const TColuna wContab = Soma("bdVLRCONTAB", "bdVLRCONTAB");
  const TColuna wCaixa = C("BDREGCAIXA");
  switch (prTipo) {
    case ttrMovimento:
      wCol = {C("bdchave"), C("bdnumdocini"), C("bdcodnat"), C("bddataemissao"), C("bdespecie"), C("bdcstpis"),
              C("bdcstcof"), cNatRec, C("bdtabela"), C("BDALIQPIS"), C("BDALIQCOFINS"), wContab};
      break;
    case ttrTotalCST: wCol = {C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrTotalCFOP: wCol = {C("bdcodnat"), C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrNatRec: wCol = {cNatRec, C("bdtabela"), C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrTotalSomenteCFOP: wCol = {C("bdchave"), C("bdcodnat"), wContab}; break;
    case ttrTotalSomenteNCM: wCol = {C("bdCHAVE"), C("bdNCMPROD"), wContab, wCaixa}; break;
    case ttrTotalNcmCstNat:
      wCol = {cNatRec, C("bdCHAVE"), C("bdNCMPROD"), C("bdcstpis"), C("bdcstcof"), wContab, wCaixa};
      break;
    case ttrTotalNcmCst: wCol = {C("bdCHAVE"), C("bdNCMPROD"), C("bdcstpis"), C("bdcstcof"), wContab, wCaixa}; break;
    case ttrNatCred: break;
  }
  const std::string wNat = JuncaoNatureza();
  const std::string wCabeca =
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDNUMDOC bdnumdocini, IT.BDCODNAT bdcodnat, MOV.BDDATA bddataemissao, "
      "MOV.BDESPECIE bdespecie, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, NR.BDNATREC bdnatrec, NR.BDTABELA bdtabela, "
      "A.BDALIQ_PIS BDALIQPIS, A.BDALIQ_COFINS BDALIQCOFINS, ";
  // Accrual: every issued service of the session but the term ones of cash-regime companies.
  std::string wAcumulo = wCabeca + (prTipo == ttrTotalSomenteCFOP ? "IT.BDVLRCONTAB" : "A.BDVL_ITEM") +
                         " bdvlrcontab, A.BDVL_ITEM, A.BDVL_BC_PIS, A.BDVL_PIS, A.BDVL_BC_COFINS, A.BDVL_COFINS, "
                         "V.BDNCMPROD bdNCMPROD, COALESCE(IT.BDCODSCP, 0) bdCODSCP, IT.BDREFSOC, 'FALSE' BDREGCAIXA" +
                         cItensServico + "LEFT OUTER JOIN " + cA170 + CSTs("A", "BDCODCSTPIS", "BDCODCSTCOF", "") + wNat +
                         "OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = A.BDCODNATREC)" + cNCMA170;
  if (Marcado(FImpNotasDifVal))
    wAcumulo += " INNER JOIN (SELECT DISTINCT I.BDCODEMP, I.BDCHAVE, I.BDORDEM FROM OKA_EMP_TMOVSERITENS I WHERE "
                "COALESCE(I.BDVLRCONTAB, 0) <> (SELECT COALESCE(SUM(X.BDVL_ITEM), 0) FROM OKA_EMP_TA170 X WHERE "
                "X.BDCODEMP = I.BDCODEMP AND X.BDCHAVE = I.BDCHAVE AND X.BDORDEM = I.BDORDEM)) DIF ON (DIF.BDCODEMP = "
                "IT.BDCODEMP AND DIF.BDCHAVE = IT.BDCHAVE AND DIF.BDORDEM = IT.BDORDEM) ";
  wAcumulo += "WHERE MOV.BDTIPOMOV = 3 AND MOV.BDTIPLAN = 0 AND MOV.BDCRITERIO = 2";
  if (Marcado(FImpNotasSemProd)) wAcumulo += " AND A.BDCODEMP IS NULL";
  if (Marcado(FNaoLevaSpedCont))
    wAcumulo += " AND " + StringReplace(LevaSpedCont("OKA_EMP_TMOVSERITENS"), "movimento.", "MOV.", {rfReplaceAll});
  if (Marcado(FImpNotasSemVal)) wAcumulo += " AND COALESCE(A.BDVL_PIS, 0) = 0 AND COALESCE(A.BDVL_COFINS, 0) = 0";
  // Cash regime: the share received in the period.
  const std::string wProp = Proporcao("REC.BDRECEBIDO", "REF.BDTOTAL");
  auto wParte = [&](const std::string& prColuna) { return "SUM(" + Arred2(wProp + " * COALESCE(" + prColuna + ", 0)") + ")"; };
  const std::string wCaixaSQL =
      wCabeca + wParte("A.BDVL_ITEM") + " bdvlrcontab, 0 BDVL_ITEM, " + wParte("A.BDVL_BC_PIS") + " BDVL_BC_PIS, " +
      wParte("A.BDVL_PIS") + " BDVL_PIS, " + wParte("A.BDVL_BC_COFINS") + " BDVL_BC_COFINS, " + wParte("A.BDVL_COFINS") +
      " BDVL_COFINS, V.BDNCMPROD bdNCMPROD, COALESCE(IT.BDCODSCP, 0) bdCODSCP, IT.BDREFSOC, 'TRUE' BDREGCAIXA" +
      cItensServico + "INNER JOIN " + cA170 + "INNER JOIN " +
      Recebimentos("OKA_EMP_TMOVSERPARPGTO", 3, GetDataStr(), true) +
      " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE) LEFT OUTER JOIN " +
      TotalReferencia("OKA_EMP_TMOVSERITENS", 3) + " REF ON (REF.BDCODEMP = MOV.BDCODEMP AND REF.BDCHAVE = MOV.BDCHAVE)" +
      CSTs("A", "BDCODCSTPIS", "BDCODCSTCOF", "") + "LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = "
      "A.BDCODNATREC)" + cNCMA170 +
      "WHERE MOV.BDTIPOMOV = 3 AND MOV.BDTIPLAN = 0 AND MOV.BDCRITERIO = 1 GROUP BY MOV.BDCODEMP, MOV.BDCHAVE, "
      "MOV.BDNUMDOC, IT.BDCODNAT, MOV.BDDATA, MOV.BDESPECIE, CP.BDCSTPIS, CC.BDCSTCOF, NR.BDNATREC, NR.BDTABELA, "
      "A.BDALIQ_PIS, A.BDALIQ_COFINS, V.BDNCMPROD, IT.BDCODSCP, IT.BDREFSOC";
  std::vector<std::string> wCond;
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.BDVL_BC_PIS <> movimento.BDVL_BC_COFINS) or (bdcstpis <> bdcstcof))");
  const int i = IndiceTipLan();
  const std::string w = Externo(Marcado(FServico) && i != 2, wCol, cSomasServicos, wAcumulo + " UNION ALL " + wCaixaSQL,
                                JuncaoSCP("movimento"), "", wCond) +
                        " order by 1 ";
  GravaArquivoMicro(w);
  return w;
}

std::string TSQLRelConfValoresPISCofins::GetSQLServicoRec(TTipoTotalRelatorio prTipo) {
  const std::vector<TColuna> wCol =
      ColunasCredito(prTipo, {C("bdchave"), C("bddataemissao"), C("bdnumdocini"), C("bdespecie"), C("bdcodnat"),
                              C("bdcstpis"), C("bdcstcof"), C("bdregexp"), C("BDALIQPIS"), C("BDALIQCOFINS")});
  std::string wUniao =
      std::string("SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA bddataemissao, MOV.BDNUMDOC bdnumdocini, MOV.BDESPECIE "
                  "bdespecie, IT.BDCODNAT bdcodnat, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF bdcstcof, BC.BDNAT_BC_CRED_EXP "
                  "bdregexp, A.BDALIQ_PIS BDALIQPIS, A.BDALIQ_COFINS BDALIQCOFINS, ") +
      (prTipo == ttrTotalSomenteCFOP ? "IT.BDVLRCONTAB" : "A.BDVL_ITEM") +
      " bdvlrcontab, A.BDVL_ITEM, A.BDVL_BC_PIS, A.BDVL_PIS, A.BDVL_BC_COFINS, A.BDVL_COFINS, V.BDNCMPROD bdNCMPROD, "
      "COALESCE(IT.BDCODSCP, 0) bdCODSCP, IT.BDREFSOC" +
      cItensServico + "LEFT OUTER JOIN " + cA170 + CSTs("A", "BDCODCSTPIS", "BDCODCSTCOF", "") + JuncaoNatureza() +
      "OKA_BASE_TAB_BC_CRED BC ON (BC.BDNAT_BC_CRED = A.BDNAT_BC_CRED)" + cNCMA170;
  if (Marcado(FImpNotasDifVal))
    wUniao += " INNER JOIN (SELECT DISTINCT I.BDCODEMP, I.BDCHAVE, I.BDORDEM FROM OKA_EMP_TMOVSERITENS I WHERE "
              "COALESCE(I.BDVLRCONTAB, 0) <> (SELECT COALESCE(SUM(X.BDVL_ITEM), 0) FROM OKA_EMP_TA170 X WHERE X.BDCODEMP "
              "= I.BDCODEMP AND X.BDCHAVE = I.BDCHAVE AND X.BDORDEM = I.BDORDEM)) DIF ON (DIF.BDCODEMP = IT.BDCODEMP AND "
              "DIF.BDCHAVE = IT.BDCHAVE AND DIF.BDORDEM = IT.BDORDEM) ";
  wUniao += "WHERE MOV.BDTIPOMOV = 3 AND MOV.BDTIPLAN = 1";
  if (Marcado(FImpNotasSemProd)) wUniao += " AND A.BDCODEMP IS NULL";
  if (Marcado(FImpNotasSemVal)) wUniao += " AND COALESCE(A.BDVL_PIS, 0) = 0 AND COALESCE(A.BDVL_COFINS, 0) = 0";
  if (Marcado(FNaoLevaSpedCont))
    wUniao += " AND " + StringReplace(LevaSpedCont("OKA_EMP_TMOVSERITENS"), "movimento.", "MOV.", {rfReplaceAll});
  std::vector<std::string> wCond;
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.BDVL_BC_PIS <> movimento.BDVL_BC_COFINS) or (bdcstpis <> bdcstcof))");
  const int i = IndiceTipLan();
  const std::string w =
      Externo(Marcado(FServico) && i != 1, wCol, cSomasServicos, wUniao, JuncaoSCP("movimento"), "", wCond);
  GravaArquivoMicro(w);
  return w;
}

std::string TSQLRelConfValoresPISCofins::GetSQLDemaisDocAquisicao(TTipoTotalRelatorio prTipo) {
  std::vector<TColuna> wCol;
  switch (prTipo) {
    case ttrMovimento:
      wCol = {C("bdchave"), C("bddt_oper"), C("bdnumdoc"), C("bdcstpis"), C("bdcstcof"), C("bdregexp"), C("BDALIQPIS"),
              C("BDALIQCOFINS")};
      break;
    case ttrTotalCST: wCol = {C("bdcstpis"), C("bdcstcof")}; break;
    case ttrNatCred: wCol = {C("bdregexp"), C("bdcstpis"), C("bdcstcof")}; break;
    default: break;
  }
  const std::string wUniao =
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA bddt_oper, MOV.BDNUMDOC bdnumdoc, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF "
      "bdcstcof, BC.BDNAT_BC_CRED_EXP bdregexp, DOC.BDALIQ_PIS BDALIQPIS, DOC.BDALIQ_COFINS BDALIQCOFINS, DOC.BDVL_OPER "
      "bdvlritem, DOC.BDVL_BC_PIS bdbcpis, DOC.BDVLR_PIS bdvlrpis, DOC.BDVL_BC_COFINS bdbccofins, DOC.BDVLR_COFINS "
      "bdvlrcofins, COALESCE(DOC.BDCODSCP, 0) bdCODSCP, DOC.BDREFSOC FROM TMP_TLANCAMENTOS MOV INNER JOIN "
      "OKA_EMP_TMOVDEMAISDOC_F100 DOC ON (DOC.BDCODEMP = MOV.BDCODEMP AND DOC.BDCHAVE = MOV.BDCHAVE)" +
      CSTs("DOC", "BDCODCSTPIS", "BDCODCSTCOF", "") + JuncaoNatureza() +
      "OKA_BASE_TAB_BC_CRED BC ON (BC.BDNAT_BC_CRED = DOC.BDNAT_BC_CRED) WHERE MOV.BDTIPOMOV = 5 AND MOV.BDIND_OPER = 1";
  std::vector<std::string> wCond;
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.bdbcpis <> movimento.bdbccofins) or (movimento.bdcstpis <> movimento.bdcstcof))");
  const std::string w = Externo(Marcado(FDemaisDoc), wCol, cSomasDemaisDoc, wUniao, JuncaoSCP("movimento"), "", wCond);
  GravaArquivoMicro(w);
  return w;
}

std::string TSQLRelConfValoresPISCofins::GetSQLDemaisDocReceita(TTipoTotalRelatorio prTipo) {
  std::vector<TColuna> wCol;
  switch (prTipo) {
    case ttrMovimento:
      wCol = {C("bdchave"), C("bddt_oper"), C("bdnumdoc"), C("bdcstpis"), C("bdcstcof"), cNatRec, C("bdtabela"),
              C("BDALIQPIS"), C("BDALIQCOFINS")};
      break;
    case ttrTotalCST: wCol = {C("bdcstpis"), C("bdcstcof")}; break;
    case ttrNatRec: wCol = {cNatRec, C("bdtabela"), C("bdcstpis"), C("bdcstcof")}; break;
    default: break;
  }
  const std::string wCabeca =
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA bddt_oper, MOV.BDNUMDOC bdnumdoc, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF "
      "bdcstcof, NR.BDNATREC bdnatrec, NR.BDTABELA bdtabela, DOC.BDALIQ_PIS BDALIQPIS, DOC.BDALIQ_COFINS BDALIQCOFINS, ";
  const std::string wDoc = " FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVDEMAISDOC_F100 DOC ON (DOC.BDCODEMP = "
                           "MOV.BDCODEMP AND DOC.BDCHAVE = MOV.BDCHAVE)" +
                           CSTs("DOC", "BDCODCSTPIS", "BDCODCSTCOF", "");
  const std::string wAcumulo =
      wCabeca +
      "DOC.BDVL_OPER bdvlritem, DOC.BDVL_BC_PIS bdbcpis, DOC.BDVLR_PIS bdvlrpis, DOC.BDVL_BC_COFINS bdbccofins, "
      "DOC.BDVLR_COFINS bdvlrcofins, COALESCE(DOC.BDCODSCP, 0) bdCODSCP, DOC.BDREFSOC" +
      wDoc + JuncaoNatureza() +
      "OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = DOC.BDCODNATREC) WHERE MOV.BDTIPOMOV = 5 AND "
      "COALESCE(MOV.BDIND_OPER, 0) <> 1 AND MOV.BDCRITERIO = 2";
  const std::string wProp = Proporcao("REC.BDRECEBIDO", "DOC.BDVL_OPER");
  auto wParte = [&](const std::string& prColuna) { return "SUM(" + Arred2(wProp + " * COALESCE(" + prColuna + ", 0)") + ")"; };
  const std::string wCaixa =
      wCabeca + "SUM(REC.BDRECEBIDO) bdvlritem, " + wParte("DOC.BDVL_BC_PIS") + " bdbcpis, " + wParte("DOC.BDVLR_PIS") +
      " bdvlrpis, " + wParte("DOC.BDVL_BC_COFINS") + " bdbccofins, " + wParte("DOC.BDVLR_COFINS") +
      " bdvlrcofins, COALESCE(DOC.BDCODSCP, 0) bdCODSCP, DOC.BDREFSOC" + wDoc + "INNER JOIN " +
      Recebimentos("OKA_EMP_TMOVF100PARPGTO", 5, GetDataStr(), true) +
      " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE) LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON "
      "(NR.BDCODNATREC = DOC.BDCODNATREC) WHERE MOV.BDTIPOMOV = 5 AND COALESCE(MOV.BDIND_OPER, 0) <> 1 AND "
      "MOV.BDCRITERIO = 1 GROUP BY MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA, MOV.BDNUMDOC, CP.BDCSTPIS, CC.BDCSTCOF, "
      "NR.BDNATREC, NR.BDTABELA, DOC.BDALIQ_PIS, DOC.BDALIQ_COFINS, DOC.BDCODSCP, DOC.BDREFSOC";
  std::vector<std::string> wCond;
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.bdbcpis <> movimento.bdbccofins) or (movimento.bdcstpis <> movimento.bdcstcof))");
  const std::string w = Externo(Marcado(FDemaisDoc), wCol, cSomasDemaisDoc, wAcumulo + " UNION ALL " + wCaixa,
                                JuncaoSCP("movimento"), "", wCond);
  GravaArquivoMicro(w);
  return w;
}

std::string TSQLRelConfValoresPISCofins::GetSQLOperacoesImob(TTipoTotalRelatorio prTipo) {
  FListaSQL->Clear();
  std::string wCol;
  if (prTipo == ttrMovimento)
    wCol = "COALESCE(scp.bdCODEMPSCP, OP.BDCODEMP) BDCODEMP, PGTO.BDCHAVE, PGTO.BDORDEMPGTO, OP.BDNRCONTRATO, "
           "PGTO.BDDATAPGTO, PGTO.BDVLRTOTRECPAR, PIS.BDCSTPIS, PGTO.BDBASEPIS, PGTO.BDALIQPIS, PGTO.BDVLRPIS, "
           "COF.BDCSTCOF, PGTO.BDBASECOFINS, PGTO.BDALIQCOFINS, PGTO.BDVLRCOFINS, OP.BDCODEMP BDCODEMPLAN";
  else if (prTipo == ttrTotalCST)
    wCol = "COALESCE(scp.bdCODEMPSCP, OP.BDCODEMP) BDCODEMP, PGTO.BDCHAVE, PGTO.BDORDEMPGTO, OP.BDNRCONTRATO, "
           "PGTO.BDDATAPGTO, PGTO.BDVLRTOTRECPAR BDVLRITEM, PIS.BDCSTPIS, PGTO.BDBASEPIS BDBCPIS, PGTO.BDALIQPIS, "
           "PGTO.BDVLRPIS, COF.BDCSTCOF, PGTO.BDBASECOFINS BDBCCOFINS, PGTO.BDALIQCOFINS, PGTO.BDVLRCOFINS, OP.BDCODEMP "
           "BDCODEMPLAN";
  else
    wCol = "PGTO.BDALIQCOFINS, PGTO.BDVLRCOFINS, OP.BDCODEMP BDCODEMPLAN";
  FListaSQL->Add("SELECT " + Primeiros(Marcado(FOperacoesImobiliarias)) + wCol);
  FListaSQL->Add(" FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 OP LEFT OUTER JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP "
                 "= OP.BDCODEMP AND U.BDCODEMPREENDIMENTO = OP.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = "
                 "OP.BDCODIGOUNIIMOB)");
  FListaSQL->Add(" INNER JOIN OKA_EMP_TMOVOPIMOBI_F200_PGTO PGTO ON (PGTO.BDCODEMP = OP.BDCODEMP AND PGTO.BDCHAVE = "
                 "OP.BDCHAVE AND PGTO.BDDATAPGTO " +
                 GetDataStr() + ")");
  FListaSQL->Add(" LEFT OUTER JOIN OKA_BASE_TTABCSTPIS PIS ON (PIS.BDCODCSTPIS = PGTO.BDCODCSTPIS) LEFT OUTER JOIN "
                 "OKA_BASE_TTABCSTCOF COF ON (COF.BDCODCSTCOF = PGTO.BDCODCSTCOF)");
  FListaSQL->Add(StringReplace(JuncaoSCP("OP"), "OP.bdCODSCP", "COALESCE(OP.bdCODSCP, 0)", {rfReplaceAll}));
  std::string wOnde = " WHERE 1 = 1";
  const std::string wEmp = GetWhereEmpresa("OP.");
  if (!wEmp.empty()) wOnde += " AND (" + wEmp + ")";
  if (!Marcado(FLanRET)) wOnde += " AND COALESCE(UPPER(TRIM(U.BDOPTANTERET)), 'FALSE') IN ('', 'FALSE')";
  if (Marcado(FNotasDistorcoes))
    wOnde += " AND ((PGTO.BDBASEPIS <> PGTO.BDBASECOFINS) or (PIS.BDCSTPIS <> COF.BDCSTCOF))";
  FListaSQL->Add(wOnde);
  FListaSQL->Add(" ORDER BY PGTO.BDCHAVE, PGTO.BDORDEMPGTO ");
  GravaArquivoMicro(FListaSQL->GetSQL());
  return FListaSQL->GetSQL();
}

namespace SQLRelConfValoresPISCofins_ {

// A reading's value net of cancellations, discounts and what ISS and ICMS leave out (prComICMS:
// also the ICMS that is not due: not levied, substitution and exempt), empty amounts as 0.
std::string LiquidoLeitura(const std::string& z, bool prComICMS) {
  std::string w = "COALESCE(" + z + ".BDVALVENBRU, 0) - (COALESCE(" + z + ".BDVALCANCICMS, 0) + COALESCE(" + z +
                  ".BDVALDESCICMS, 0) + ";
  if (prComICMS)
    w += "COALESCE(" + z + ".BDNAOINCIDICMS, 0) + COALESCE(" + z + ".BDSTICMS, 0) + COALESCE(" + z +
         ".BDISENTASICMS, 0) + ";
  return w + "COALESCE(" + z + ".BDVALCANCISSQN, 0) + COALESCE(" + z + ".BDVALDESCISSQN, 0) + COALESCE(" + z +
         ".BDISSQN, 0) + COALESCE(" + z + ".BDISENTASISS, 0) + COALESCE(" + z + ".BDNAOINCIDISS, 0))";
}

// An ECF document counted by the readings: not cancelled nor denied (situations 2 to 5).
std::string DocumentoValido(const std::string& d) { return "COALESCE(" + d + ".BDCODSITNF, 0) NOT IN (2, 3, 4, 5)"; }

}  // namespace SQLRelConfValoresPISCofins_

std::string TSQLRelConfValoresPISCofins::GetSQLReducaoZ(TTipoTotalRelatorio prTipo) {
  FListaSQL->Clear();
  std::vector<TColuna> wCol;
  const TColuna wContab = Soma("bdVLRCONTAB", "bdVLRCONTAB");
  switch (prTipo) {
    case ttrMovimento:
      wCol = {C("BDCHAVE"), C("bdnrmaq"), C("bddataredz"), C("BDCSTCOF"), C("BDCSTPIS"), cNatRec, C("BDTABELA"),
              C("BDALIQPIS"), C("BDALIQCOFINS"), wContab};
      break;
    case ttrTotalCST: wCol = {C("bdcstpis"), C("bdcstcof"), wContab}; break;
    case ttrNatRec: wCol = {cNatRec, C("bdtabela"), C("bdcstpis"), C("bdcstcof"), wContab}; break;
    default: break;
  }
  const bool wSemProd = Marcado(FImpNotasSemProd);
  const std::string wEmp = GetWhereEmpresa("Z.");
  // The readings of the period with the value of their CFOP lines, per SCP of the lines.
  auto wCabecalho = [&](const std::string& prCondicao, bool prReferencia) {
    return "(SELECT Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, COALESCE(V.BDCODSCP, 0) BDCODSCP, V.BDREFSOC, "
           "SUM(COALESCE(V.BDVLRCONTAB, 0)) BDVALLIQUIDO FROM OKA_EMP_TREDZ Z INNER JOIN OKA_EMP_TREDZVARCFOP V ON "
           "(V.BDCODEMP = Z.BDCODEMP AND V.BDCHAVE = Z.BDCHAVE) WHERE Z.BDDATAREDZ " +
           GetDataStr() + (wEmp.empty() ? std::string() : " AND (" + wEmp + ")") + prCondicao +
           " GROUP BY Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, V.BDCODSCP, V.BDREFSOC" +
           (prReferencia ? ", Z.BDREFLAN" : "") + ") H ";
  };
  // The columns of a branch over detail prD (its code columns, rates, values) and its nature join.
  auto wRamo = [&](const std::string& prD, const std::string& prAliqPis, const std::string& prAliqCof,
                   const std::string& prValor, const std::string& prContab, const std::string& prNatJuncao) {
    return "SELECT H.BDCODEMP, H.BDCHAVE, H.BDORDEMMAQ, H.BDDATAREDZ bddataredz, CP.BDCSTPIS bdcstpis, CC.BDCSTCOF "
           "bdcstcof, NR.BDNATREC bdnatrec, NR.BDTABELA bdtabela, " + prD + "." + prAliqPis + " BDALIQPIS, " + prD + "." +
           prAliqCof + " BDALIQCOFINS, " + prValor + " BDVLRITEM, " + prContab + " bdvlrcontab, " + prD +
           ".BDVLRPIS, " + prD + ".BDVL_BC_PIS BDBCPIS, " + prD + ".BDVL_BC_COFINS BDBCCOFINS, " + prD +
           ".BDVLRCOFINS, H.BDCODSCP bdCODSCP, H.BDREFSOC";
  };
  auto wLookups = [&](const std::string& prD, const std::string& prNat) {
    return CSTs(prD, "BDCODCSTPIS", "BDCODCSTCOF", "") + prNat + "OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = " + prD +
           ".BDCODNATREC) ";
  };
  auto wSemVal = [&](const std::string& prD) {
    return Marcado(FImpNotasSemVal) ? " AND COALESCE(" + prD + ".BDVLRPIS, 0) = 0 AND COALESCE(" + prD +
                                          ".BDVLRCOFINS, 0) = 0"
                                    : std::string();
  };
  const std::string wContabTipo = prTipo == ttrTotalSomenteCFOP ? "H.BDVALLIQUIDO" : "";
  std::vector<std::string> wRamos;
  // Item totals (C425).
  {
    std::string wCond;
    if (wSemProd)
      wCond = " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425 X WHERE X.BDCODEMP = Z.BDCODEMP AND X.BDCHAVE = "
              "Z.BDCHAVE) AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425ALIQ X WHERE X.BDCODEMP = Z.BDCODEMP AND "
              "X.BDCHAVE = Z.BDCHAVE) AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TITEMDOCECF X WHERE X.BDCODEMP = "
              "Z.BDCODEMP AND X.BDCHAVE = Z.BDCHAVE)";
    wRamos.push_back(wRamo("C4", "BDALIQ_PIS", "BDALIQ_COFINS", "C4.BDVLRACU",
                           wContabTipo.empty() ? "C4.BDVLRACU" : wContabTipo, "") +
                     " FROM " + wCabecalho(wCond, false) + (wSemProd ? "LEFT OUTER" : "INNER") +
                     " JOIN OKA_EMP_TREDZC425 C4 ON (C4.BDCODEMP = H.BDCODEMP AND C4.BDCHAVE = H.BDCHAVE)" +
                     wLookups("C4", JuncaoNatureza()) + " WHERE 1 = 1" + wSemVal("C4"));
  }
  if (!wSemProd) {
    // Rate totals (the reading's rate lines and the item totals under each).
    const std::string wLeva =
        Marcado(FNaoLevaSpedCont)
            ? " AND EXISTS (SELECT 1 FROM OKA_EMP_TREDZVARCFOP V2 LEFT OUTER JOIN OKA_BASE_TNATOP N2 ON (N2.BDCODNAT = "
              "V2.BDCODNAT) WHERE V2.BDCODEMP = Z.BDCODEMP AND V2.BDCHAVE = Z.BDCHAVE AND "
              "COALESCE(UPPER(TRIM(N2.BDNAOEXPEFDCONT)), '') IN ('', 'FALSE'))"
            : std::string();
    wRamos.push_back(wRamo("CA", "BDALIQ_PIS", "BDALIQ_COFINS", "CA.BDVLRACU",
                           wContabTipo.empty() ? "CA.BDVLRACU" : wContabTipo, "") +
                     " FROM " + wCabecalho(wLeva, false) +
                     "INNER JOIN OKA_EMP_TREDZVARALIQ VA ON (VA.BDCODEMP = H.BDCODEMP AND VA.BDCHAVE = H.BDCHAVE) INNER "
                     "JOIN OKA_EMP_TREDZC425ALIQ CA ON (CA.BDCODEMP = VA.BDCODEMP AND CA.BDCHAVE = VA.BDCHAVE AND "
                     "CA.BDORDEMICMS = VA.BDORDEMICMS)" +
                     wLookups("CA", JuncaoNatureza()) + " WHERE 1 = 1" + wSemVal("CA"));
    // ECF documents and their items.
    wRamos.push_back(wRamo("DI", "BDALIQ_PIS", "BDALIQ_COFINS", "DI.BDVLRTOTPRO",
                           wContabTipo.empty() ? "DI.BDVLRTOTPRO" : wContabTipo, "") +
                     " FROM " + wCabecalho("", false) +
                     "INNER JOIN OKA_EMP_TDOCECF DE ON (DE.BDCODEMP = H.BDCODEMP AND DE.BDCHAVE = H.BDCHAVE) INNER JOIN "
                     "OKA_EMP_TITEMDOCECF DI ON (DI.BDCODEMP = DE.BDCODEMP AND DI.BDCHAVE = DE.BDCHAVE AND "
                     "DI.BDORDEMDOCECF = DE.BDORDEMDOCECF)" +
                     wLookups("DI", JuncaoNatureza()) + " WHERE " + DocumentoValido("DE") + wSemVal("DI"));
  }
  // ISS rate totals: the reading's value, no option applies.
  wRamos.push_back(wRamo("CI", "BDALIQ_PIS", "BDALIQ_COFINS", "CI.BDVLRACU", "H.BDVALLIQUIDO", "") + " FROM " +
                   wCabecalho("", true) +
                   "INNER JOIN OKA_EMP_TREDZVARALIQISS VI ON (VI.BDCODEMP = H.BDCODEMP AND VI.BDCHAVE = H.BDCHAVE) INNER "
                   "JOIN OKA_EMP_TREDZC425ALIQISS CI ON (CI.BDCODEMP = VI.BDCODEMP AND CI.BDCHAVE = VI.BDCHAVE AND "
                   "CI.BDORDEMISS = VI.BDORDEMISS)" +
                   wLookups("CI", " LEFT OUTER JOIN "));
  std::string wUniao;
  for (const auto& r : wRamos) wUniao += (wUniao.empty() ? "" : " UNION ALL ") + r;
  std::string wJuncoes = " INNER JOIN OKA_BASE_TCADMAQMRC MAQ ON (MAQ.BDCODEMP = movimento.BDCODEMP AND MAQ.BDORDEMMAQ = "
                         "movimento.BDORDEMMAQ) ";
  if (Marcado(FImpNotasDifVal))
    wJuncoes +=
        " INNER JOIN (SELECT DISTINCT X.BDCODEMP, X.BDCHAVE FROM (SELECT Z.BDCODEMP, Z.BDCHAVE FROM OKA_EMP_TREDZ Z WHERE "
        "Z.BDDATAREDZ " + GetDataStr() +
        " AND CAST(COALESCE(Z.BDNAOINCIDICMS, 0) + COALESCE(Z.BDSTICMS, 0) + COALESCE(Z.BDISENTASICMS, 0) AS "
        "DM_NUMERIC_15_2) <> (SELECT COALESCE(SUM(C.BDVLRACU), 0) FROM OKA_EMP_TREDZC425 C WHERE C.BDCODEMP = Z.BDCODEMP "
        "AND C.BDCHAVE = Z.BDCHAVE) UNION ALL SELECT VA.BDCODEMP, VA.BDCHAVE FROM OKA_EMP_TREDZVARALIQ VA INNER JOIN "
        "OKA_EMP_TREDZ Z ON (Z.BDCODEMP = VA.BDCODEMP AND Z.BDCHAVE = VA.BDCHAVE) WHERE Z.BDDATAREDZ " + GetDataStr() +
        " AND COALESCE(VA.BDBASEICMS, 0) <> (SELECT COALESCE(SUM(C.BDVLRACU), 0) FROM OKA_EMP_TREDZC425ALIQ C WHERE "
        "C.BDCODEMP = VA.BDCODEMP AND C.BDCHAVE = VA.BDCHAVE AND C.BDORDEMICMS = VA.BDORDEMICMS) UNION ALL SELECT "
        "DE.BDCODEMP, DE.BDCHAVE FROM OKA_EMP_TDOCECF DE INNER JOIN OKA_EMP_TREDZ Z ON (Z.BDCODEMP = DE.BDCODEMP AND "
        "Z.BDCHAVE = DE.BDCHAVE) WHERE Z.BDDATAREDZ " + GetDataStr() + " AND " + DocumentoValido("DE") +
        " AND CAST(COALESCE(DE.BDVALTOT, 0) AS DM_NUMERIC_15_2) <> (SELECT COALESCE(SUM(I.BDVLRTOTPRO), 0) FROM "
        "OKA_EMP_TITEMDOCECF I WHERE I.BDCODEMP = DE.BDCODEMP AND I.BDCHAVE = DE.BDCHAVE AND I.BDORDEMDOCECF = "
        "DE.BDORDEMDOCECF)) X) DIF ON (DIF.BDCODEMP = movimento.BDCODEMP AND DIF.BDCHAVE = movimento.BDCHAVE) ";
  std::vector<std::string> wCond;
  if (Marcado(FNaoImpValZeradoRedZ)) wCond.push_back(" (MOVIMENTO.BDVLRCONTAB > 0) ");
  if (Marcado(FNotasDistorcoes))
    wCond.push_back("((movimento.bdbcpis <> movimento.bdbccofins) or (movimento.bdcstpis <> movimento.bdcstcof))");
  const std::string w = Externo(Marcado(FReducaoZ), wCol,
                                ", SUM(MOVIMENTO.BDVLRITEM) BDVLRITEM, SUM(MOVIMENTO.BDVLRPIS) BDVLRPIS, "
                                "SUM(MOVIMENTO.BDBCPIS) BDBCPIS, SUM(MOVIMENTO.BDBCCOFINS) BDBCCOFINS, "
                                "SUM(MOVIMENTO.BDVLRCOFINS) BDVLRCOFINS",
                                wUniao, JuncaoSCP("movimento"), wJuncoes, wCond);
  // The machine number comes from the registry joined after the union.
  FListaSQL->Add(StringReplace(w, "movimento.bdnrmaq", "MAQ.BDNRMAQ", {rfReplaceAll}));
  GravaArquivoMicro(FListaSQL->GetSQL());
  return FListaSQL->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLTotaisRedZ() {
  FListaSQL->Clear();
  const std::string wEmp = GetWhereEmpresa("Z.");
  std::string w =
      "SELECT " + Primeiros(Marcado(FTotRedZ)) +
      " R.BDCODEMP bdcodemp, R.BDCHAVE bdchave, R.BDORDEMMAQ bdordemmaq, R.BDDATAREDZ bddataredz, CAST(R.BDVALLIQUIDO AS "
      "DM_NUMERIC_15_2) BDVALLIQUIDO, DE.BDORDEMDOCECF bdordemdocecf, DE.BDNUMDOCCOO bdnumdoccoo, DE.BDVALTOT bdvaltot, "
      "DE.BDVALPIS bdvalpis, DE.BDVALCOFINS bdvalcofins, SUM(DI.BDVLRTOTPRO) bdvlrtotpro, SUM(DI.BDVL_BC_PIS) "
      "bdvl_bc_pis, SUM(DI.BDVLRPIS) bdvlrpis, SUM(DI.BDVL_BC_COFINS) bdvl_bc_cofins, SUM(DI.BDVLRCOFINS) bdvlrcofins "
      "FROM (SELECT Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, " + LiquidoLeitura("Z", true) +
      " BDVALLIQUIDO FROM OKA_EMP_TREDZ Z WHERE Z.BDDATAREDZ " + GetDataStr() +
      (wEmp.empty() ? std::string() : " AND (" + wEmp + ")") +
      " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425 X WHERE X.BDCODEMP = Z.BDCODEMP AND X.BDCHAVE = Z.BDCHAVE) AND "
      "NOT EXISTS (SELECT 1 FROM OKA_EMP_TREDZC425ALIQ X WHERE X.BDCODEMP = Z.BDCODEMP AND X.BDCHAVE = Z.BDCHAVE)" +
      (Marcado(FImpNotasSemProd) ? " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TITEMDOCECF X WHERE X.BDCODEMP = Z.BDCODEMP "
                                   "AND X.BDCHAVE = Z.BDCHAVE)"
                                 : "") +
      ") R LEFT OUTER JOIN OKA_EMP_TDOCECF DE ON (DE.BDCODEMP = R.BDCODEMP AND DE.BDCHAVE = R.BDCHAVE AND " +
      DocumentoValido("DE") +
      ") LEFT OUTER JOIN OKA_EMP_TITEMDOCECF DI ON (DI.BDCODEMP = DE.BDCODEMP AND DI.BDCHAVE = DE.BDCHAVE AND "
      "DI.BDORDEMDOCECF = DE.BDORDEMDOCECF)";
  if (Marcado(FImpNotasDifVal))
    w += " INNER JOIN (SELECT D.BDCODEMP, D.BDCHAVE, D.BDORDEMDOCECF FROM OKA_EMP_TDOCECF D WHERE COALESCE(D.BDVALTOT, 0) "
         "<> (SELECT COALESCE(SUM(I.BDVLRTOTPRO), 0) FROM OKA_EMP_TITEMDOCECF I WHERE I.BDCODEMP = D.BDCODEMP AND "
         "I.BDCHAVE = D.BDCHAVE AND I.BDORDEMDOCECF = D.BDORDEMDOCECF)) DIF ON (DIF.BDCODEMP = DE.BDCODEMP AND "
         "DIF.BDCHAVE = DE.BDCHAVE AND DIF.BDORDEMDOCECF = DE.BDORDEMDOCECF)";
  w += " GROUP BY R.BDCODEMP, R.BDCHAVE, R.BDORDEMMAQ, R.BDDATAREDZ, R.BDVALLIQUIDO, DE.BDORDEMDOCECF, DE.BDNUMDOCCOO, "
       "DE.BDVALTOT, DE.BDVALPIS, DE.BDVALCOFINS";
  std::vector<std::string> wCond;
  if (Marcado(FImpNotasSemVal))
    wCond.push_back("COALESCE(SUM(DI.BDVLRPIS), 0) = 0 AND COALESCE(SUM(DI.BDVLRCOFINS), 0) = 0");
  if (Marcado(FNaoImpValZeradoRedZ)) wCond.push_back("R.BDVALLIQUIDO > 0");
  if (Marcado(FNotasDistorcoes)) wCond.push_back("COALESCE(SUM(DI.BDVL_BC_PIS), 0) <> COALESCE(SUM(DI.BDVL_BC_COFINS), 0)");
  std::string wOnde;
  for (const auto& c : wCond) wOnde += (wOnde.empty() ? " HAVING " : " AND ") + c;
  FListaSQL->Add(w + wOnde + " ORDER BY 1, 4, 2, 6");
  GravaArquivoMicro(FListaSQL->GetSQL());
  return FListaSQL->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLTotaisRedZC425() {
  FListaSQL->Clear();
  const std::string wEmp = GetWhereEmpresa("Z.");
  const std::string wLeitura = " FROM OKA_EMP_TREDZ Z WHERE Z.BDDATAREDZ " + GetDataStr() +
                               (wEmp.empty() ? std::string() : " AND (" + wEmp + ")");
  const std::string wSomas = "SUM(C.BDVLRACU) bdvlrtotpro, SUM(C.BDVL_BC_PIS) bdvl_bc_pis, SUM(C.BDVLRPIS) bdvlrpis, "
                             "SUM(C.BDVL_BC_COFINS) bdvl_bc_cofins, SUM(C.BDVLRCOFINS) bdvlrcofins";
  // (a) per reading and totaliser of its item totals: the reading's substitution, exempt or not
  // levied amount by the totaliser; (b) per reading and totaliser of the item totals under its
  // rates: its net value.
  const std::string wInterno =
      "SELECT Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, C.BDORDEMTOT, CAST(CASE C.BDORDEMTOT WHEN 5 THEN Z.BDSTICMS "
      "WHEN 6 THEN Z.BDISENTASICMS WHEN 7 THEN Z.BDNAOINCIDICMS END AS DM_NUMERIC_15_2) BDVALLIQUIDO, " + wSomas +
      " FROM OKA_EMP_TREDZ Z INNER JOIN OKA_EMP_TREDZC425 C ON (C.BDCODEMP = Z.BDCODEMP AND C.BDCHAVE = Z.BDCHAVE) " +
      wLeitura.substr(wLeitura.find(" WHERE ")) +
      " GROUP BY Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, C.BDORDEMTOT, Z.BDSTICMS, Z.BDISENTASICMS, "
      "Z.BDNAOINCIDICMS UNION ALL SELECT Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, C.BDORDEMTOT, CAST(" +
      LiquidoLeitura("Z", true) + " AS DM_NUMERIC_15_2) BDVALLIQUIDO, " + wSomas +
      " FROM OKA_EMP_TREDZ Z INNER JOIN OKA_EMP_TREDZC425ALIQ C ON (C.BDCODEMP = Z.BDCODEMP AND C.BDCHAVE = Z.BDCHAVE) " +
      wLeitura.substr(wLeitura.find(" WHERE ")) +
      " GROUP BY Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, C.BDORDEMTOT, Z.BDVALVENBRU, Z.BDVALCANCICMS, "
      "Z.BDVALDESCICMS, Z.BDNAOINCIDICMS, Z.BDSTICMS, Z.BDISENTASICMS, Z.BDVALCANCISSQN, Z.BDVALDESCISSQN, Z.BDISSQN, "
      "Z.BDISENTASISS, Z.BDNAOINCIDISS";
  std::string w = "SELECT " + Primeiros(Marcado(FTotRedZ) && !Marcado(FImpNotasSemProd)) +
                  " T.BDCODEMP bdcodemp, T.BDCHAVE bdchave, T.BDORDEMMAQ bdordemmaq, T.BDDATAREDZ bddataredz, "
                  "T.BDVALLIQUIDO, TP.BDNOMETOT bdnometot, T.bdvlrtotpro, T.bdvl_bc_pis, T.bdvlrpis, T.bdvl_bc_cofins, "
                  "T.bdvlrcofins FROM (" + wInterno +
                  ") T LEFT OUTER JOIN OKA_BASE_TTABTOTPAR TP ON (TP.BDORDEMTOT = T.BDORDEMTOT)";
  if (Marcado(FImpNotasDifVal))
    w += " INNER JOIN (SELECT DISTINCT X.BDCODEMP, X.BDCHAVE FROM (SELECT C.BDCODEMP, C.BDCHAVE FROM OKA_EMP_TREDZC425 C "
         "INNER JOIN OKA_EMP_TREDZ Z ON (Z.BDCODEMP = C.BDCODEMP AND Z.BDCHAVE = C.BDCHAVE) WHERE C.BDORDEMTOT IN (5, 6, "
         "7) GROUP BY C.BDCODEMP, C.BDCHAVE, C.BDORDEMTOT, Z.BDSTICMS, Z.BDISENTASICMS, Z.BDNAOINCIDICMS HAVING "
         "SUM(C.BDVLRACU) <> MAX(CASE C.BDORDEMTOT WHEN 5 THEN COALESCE(Z.BDSTICMS, 0) WHEN 6 THEN "
         "COALESCE(Z.BDISENTASICMS, 0) ELSE COALESCE(Z.BDNAOINCIDICMS, 0) END) UNION ALL SELECT C.BDCODEMP, C.BDCHAVE "
         "FROM OKA_EMP_TREDZC425ALIQ C GROUP BY C.BDCODEMP, C.BDCHAVE, C.BDORDEMTOT HAVING SUM(C.BDVLRACU) <> (SELECT "
         "COALESCE(SUM(VA.BDBASEICMS), 0) FROM OKA_EMP_TREDZVARALIQ VA WHERE VA.BDCODEMP = C.BDCODEMP AND VA.BDCHAVE = "
         "C.BDCHAVE AND VA.BDORDEMICMS IN (SELECT C2.BDORDEMICMS FROM OKA_EMP_TREDZC425ALIQ C2 WHERE C2.BDCODEMP = "
         "C.BDCODEMP AND C2.BDCHAVE = C.BDCHAVE AND C2.BDORDEMTOT = C.BDORDEMTOT))) X) DIF ON (DIF.BDCODEMP = T.BDCODEMP "
         "AND DIF.BDCHAVE = T.BDCHAVE)";
  std::vector<std::string> wCond;
  if (Marcado(FImpNotasSemVal)) wCond.push_back("COALESCE(T.bdvlrpis, 0) = 0 AND COALESCE(T.bdvlrcofins, 0) = 0");
  if (Marcado(FNaoImpValZeradoRedZ)) wCond.push_back("T.BDVALLIQUIDO > 0");
  if (Marcado(FNotasDistorcoes)) wCond.push_back("COALESCE(T.bdvl_bc_pis, 0) <> COALESCE(T.bdvl_bc_cofins, 0)");
  std::string wOnde;
  for (const auto& c : wCond) wOnde += (wOnde.empty() ? " WHERE " : " AND ") + c;
  FListaSQL->Add(w + wOnde + " ORDER BY 1, 4, 2, 6");
  GravaArquivoMicro(FListaSQL->GetSQL());
  return FListaSQL->GetSQL();
}

// ---- Totals ---------------------------------------------------------------------------------

namespace SQLRelConfValoresPISCofins_ {

struct TCampoDef {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

TClientDataSet* CriaTotais(TComponent* prOwner, TClientDataSet*& prDados, const std::vector<TCampoDef>& prCampos,
                           const std::string& prIndice) {
  delete prDados;
  prDados = new TClientDataSet(prOwner);
  prDados->Close();
  prDados->ClearFieldDefs();
  for (const TCampoDef& c : prCampos) prDados->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  prDados->ClearIndexDefs();
  prDados->CreateDataSet();
  prDados->SetIndexFieldNames(prIndice);
  prDados->SetLogChanges(false);
  return prDados;
}

std::vector<TCampoDef> Valores() {
  return {{"bdvlrcontab", ftFloat, 0}, {"bdbcpis", ftFloat, 0}, {"bdvlrpis", ftFloat, 0}, {"bdbccofins", ftFloat, 0},
          {"bdvlrcofins", ftFloat, 0}};
}
std::vector<TCampoDef> Mais(std::vector<TCampoDef> a, const std::vector<TCampoDef>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The value of a key field of a totals row, read from the result row (prCST: the CST of the side).
Variant ValorChave(TDAOFactory* prDao, const std::string& prCampo, const std::string& prCST) {
  const std::string c = UpperCase(prCampo);
  if (c == "BDCODEMP") return Variant(prDao->CampoInteiro("BDCODEMP"));
  if (c == "BDCST") return Variant(Trim(prCST));
  if (c == "BDCODNAT") return Variant(prDao->CampoInteiro("BDCODNAT"));
  if (c == "BDNATREC") return Variant(Trim(prDao->CampoTexto("BDNATREC")));
  if (c == "BDTABELA") return Variant(Trim(prDao->CampoTexto("BDTABELA")));
  if (c == "BDRECEITA") return Variant(Trim(prDao->CampoTexto("BDREGEXP")));
  if (c == "BDNCMPROD") return Variant(NCMInteiro(prDao->CampoTexto("BDNCMPROD")));
  return Variant();
}

std::string JuntaCampos(const std::vector<std::string>& prCampos) {
  std::string w;
  for (const auto& c : prCampos) w += (w.empty() ? "" : ";") + c;
  return w;
}

}  // namespace SQLRelConfValoresPISCofins_

void TSQLRelConfValoresPISCofins::GravaClientAux(TClientDataSet* prDados, const std::vector<std::string>& prChave,
                                                 bool prSempreContab) {
  const std::string wCampos = JuntaCampos(prChave);
  const bool wTemCST = std::find(prChave.begin(), prChave.end(), std::string("bdcst")) != prChave.end();
  const bool wNCM = std::find(prChave.begin(), prChave.end(), std::string("bdNCMPROD")) != prChave.end();
  const bool wSoNCM = wNCM && !wTemCST;
  std::string wFlag;
  for (const char* f : {"BDIMPCFOP", "BDIMPREC"})
    if (prDados->TemCampo(f)) wFlag = f;
  const bool wTemCaixa = FDaoTotais->FindField("BDREGCAIXA") != nullptr;
  for (; !FDaoTotais->Eof(); FDaoTotais->Next()) {
    const std::string wNCMTexto = Trim(FDaoTotais->CampoTexto("BDNCMPROD"));
    if (wSoNCM && wNCMTexto.empty()) continue;
    std::string wColContab = "BDVLRITEM";
    if (prSempreContab || (wTemCaixa && UpperCase(Trim(FDaoTotais->CampoTexto("BDREGCAIXA"))) == "TRUE"))
      wColContab = "BDVLRCONTAB";
    const Currency wContab = FDaoTotais->CampoMoeda(wColContab);
    for (int wLado = 0; wLado < 2; ++wLado) {
      const std::string wCST = FDaoTotais->CampoTexto(wLado == 0 ? "BDCSTPIS" : "BDCSTCOF");
      std::vector<Variant> wValores;
      for (const auto& c : prChave) wValores.push_back(ValorChave(FDaoTotais, c, wCST));
      const bool wAchou = prDados->Locate(wCampos, wValores);
      if (wAchou) {
        prDados->Edit();
      } else {
        prDados->Append();
        for (size_t i = 0; i < prChave.size(); ++i) prDados->SetValue(prChave[i], wValores[i]);
        if (prDados->TemCampo("bdNCMIMP")) prDados->SetValue("bdNCMIMP", Variant(wNCMTexto));
        if (!wFlag.empty()) prDados->SetValue(wFlag, Variant(1));
        for (const char* v : {"bdvlrcontab", "bdbcpis", "bdvlrpis", "bdbccofins", "bdvlrcofins"})
          prDados->SetValue(v, Variant(0.0));
      }
      auto wSoma = [&](const char* prCampo, Currency prValor) {
        prDados->SetValue(prCampo, Variant((prDados->AsCurrency(prCampo) + prValor).ToDouble()));
      };
      if (wLado == 0) {
        wSoma("bdvlrcontab", wContab);
        wSoma("bdbcpis", FDaoTotais->CampoMoeda("BDBCPIS"));
        wSoma("bdvlrpis", FDaoTotais->CampoMoeda("BDVLRPIS"));
      } else {
        wSoma("bdbccofins", FDaoTotais->CampoMoeda("BDBCCOFINS"));
        wSoma("bdvlrcofins", FDaoTotais->CampoMoeda("BDVLRCOFINS"));
      }
      prDados->Post();
    }
  }
}

void TSQLRelConfValoresPISCofins::Totaliza(TClientDataSet* prDados, TCheckBox_Padrao_KVT* prCaixa,
                                           const std::vector<std::string>& prChave,
                                           const std::vector<std::pair<TDAOFactory*, std::string>>& prConsultas,
                                           bool prSempreContab) {
  if (!Marcado(prCaixa)) return;
  for (const auto& [wDetalhe, wSQL] : prConsultas) {
    // A movement's totals are read only when its dataset holds rows (Redução Z always).
    if (wDetalhe && (!wDetalhe->Active() || wDetalhe->IsEmpty())) continue;
    SaiSeInterrompido("nenhum arquivo gravado.");
    Abre(FDaoTotais, wSQL);
    FDaoTotais->First();
    GravaClientAux(prDados, prChave, prSempreContab);
  }
  prDados->SetMasterSource(FDataSourceEmpRef);
  prDados->SetMasterFields("BDCODEMP");
}

void TSQLRelConfValoresPISCofins::MarcaGrupos(TClientDataSet* prDados, const std::string& prFlag,
                                              const std::vector<std::string>& prGrupo, bool prSoComCFOP) {
  std::string wAnterior;
  bool wPrimeiro = true;
  for (prDados->First(); !prDados->Eof(); prDados->Next()) {
    if (prSoComCFOP && prDados->AsInteger("bdcodnat") <= 0) continue;
    std::string wTexto;
    for (const auto& c : prGrupo) wTexto += prDados->AsString(c);
    if (!wPrimeiro && wTexto == wAnterior) {
      prDados->Edit();
      prDados->SetValue(prFlag, Variant(0));
      prDados->Post();
    }
    wAnterior = wTexto;
    wPrimeiro = false;
  }
  prDados->First();
}

void TSQLRelConfValoresPISCofins::RecriaTotais() {
  const std::vector<TCampoDef> e{{"BDCODEMP", ftInteger, 0}};
  CriaTotais(FOwner, FClientDataSetTotalCST, Mais(Mais(e, {{"bdcst", ftString, 3}}), Valores()), "BDCODEMP;bdcst");
  CriaTotais(FOwner, FClientDataSetTotalCFOP,
             Mais(Mais(Mais(e, {{"bdcodnat", ftInteger, 0}, {"bdcst", ftString, 3}}), Valores()), {{"BDIMPCFOP", ftInteger, 0}}),
             "BDCODEMP;bdcodnat;bdcst");
  CriaTotais(FOwner, FClientDataSetTotalSomenteCFOP,
             Mais(Mais(Mais(e, {{"bdcodnat", ftInteger, 0}}), Valores()), {{"BDIMPCFOP", ftInteger, 0}}),
             "BDCODEMP;bdcodnat");
  CriaTotais(FOwner, FClientDataSetTotalSomenteNCM,
             Mais(Mais(Mais(e, {{"bdNCMPROD", ftInteger, 0}, {"bdNCMIMP", ftString, 20}}), Valores()),
                  {{"bdIMPCFOP", ftInteger, 0}}),
             "BDCODEMP;bdNCMPROD");
  CriaTotais(FOwner, FClientDataSetTotalNatCre,
             Mais(Mais(Mais(e, {{"BDRECEITA", ftString, 2}, {"bdcst", ftString, 3}}), Valores()), {{"BDIMPREC", ftInteger, 0}}),
             "BDCODEMP;BDRECEITA;bdcst");
  CriaTotais(FOwner, FClientDataSetTotalNatRec,
             Mais(Mais(Mais(e, {{"bdnatrec", ftString, 10}, {"BDTABELA", ftString, 10}, {"bdcst", ftString, 3}}), Valores()),
                  {{"BDIMPREC", ftInteger, 0}}),
             "BDCODEMP;bdnatrec;BDTABELA;bdcst");
  CriaTotais(FOwner, FClientDataSetTotalNcmCst,
             Mais(Mais(e, {{"bdcst", ftString, 3}, {"bdNCMPROD", ftInteger, 0}, {"bdNCMIMP", ftString, 20}}), Valores()),
             "BDCODEMP;bdNCMPROD;bdcst");
  CriaTotais(FOwner, FClientDataSetTotalNcmCstNatRec,
             Mais(Mais(Mais(e, {{"bdcst", ftString, 3},
                                {"bdnatrec", ftString, 10},
                                {"BDTABELA", ftString, 10},
                                {"bdNCMPROD", ftInteger, 0},
                                {"bdNCMIMP", ftString, 20}}),
                       Valores()),
                  {{"BDIMPREC", ftInteger, 0}}),
             "BDCODEMP;bdNCMPROD;bdcst;bdnatrec");
  CriaTotais(FOwner, FClientDataSetTotalNcmCstNatCre,
             Mais(Mais(Mais(e, {{"bdcst", ftString, 3},
                                {"bdNCMPROD", ftInteger, 0},
                                {"bdNCMIMP", ftString, 20},
                                {"BDRECEITA", ftString, 2}}),
                       Valores()),
                  {{"BDIMPREC", ftInteger, 0}}),
             "BDCODEMP;bdNCMPROD;bdcst;BDRECEITA");
}

void TSQLRelConfValoresPISCofins::GravaTotaisCST() {
  Totaliza(FClientDataSetTotalCST, FTotCST, {"BDCODEMP", "bdcst"},
           {{FDAOMovEnt, GetSQLEntrada(ttrTotalCST)},
            {FDAOMovSai, GetSQLSaida(ttrTotalCST)},
            {FDAOMovSerEmit, GetSQLServicoEmit(ttrTotalCST)},
            {FDAOMovSerRec, GetSQLServicoRec(ttrTotalCST)},
            {FDAODemaisDocAq, GetSQLDemaisDocAquisicao(ttrTotalCST)},
            {FDAODemaisDocRec, GetSQLDemaisDocReceita(ttrTotalCST)},
            {FOperacoesImob, GetSQLOperacoesImob(ttrTotalCST)},
            {nullptr, GetSQLReducaoZ(ttrTotalCST)}},
           false);
  FClientDataSetTotalCST->First();
}

void TSQLRelConfValoresPISCofins::GravaTotaisCFOP() {
  Totaliza(FClientDataSetTotalCFOP, FTotCST_CFOP, {"BDCODEMP", "bdcodnat", "bdcst"},
           {{FDAOMovEnt, GetSQLEntrada(ttrTotalCFOP)},
            {FDAOMovSai, GetSQLSaida(ttrTotalCFOP)},
            {FDAOMovSerEmit, GetSQLServicoEmit(ttrTotalCFOP)},
            {FDAOMovSerRec, GetSQLServicoRec(ttrTotalCFOP)}},
           false);
  if (Marcado(FTotCST_CFOP)) MarcaGrupos(FClientDataSetTotalCFOP, "BDIMPCFOP", {"BDCODEMP", "bdcodnat"}, true);
  FClientDataSetTotalCFOP->First();
}

void TSQLRelConfValoresPISCofins::GravaTotaisSomenteCFOP() {
  Totaliza(FClientDataSetTotalSomenteCFOP, FTotCFOP, {"BDCODEMP", "bdcodnat"},
           {{FDAOMovEnt, GetSQLEntrada(ttrTotalSomenteCFOP)},
            {FDAOMovSai, GetSQLSaida(ttrTotalSomenteCFOP)},
            {FDAOMovSerEmit, GetSQLServicoEmit(ttrTotalSomenteCFOP)},
            {FDAOMovSerRec, GetSQLServicoRec(ttrTotalSomenteCFOP)}},
           true);
  FClientDataSetTotalSomenteCFOP->First();
}

void TSQLRelConfValoresPISCofins::GravaTotaisNatRec() {
  Totaliza(FClientDataSetTotalNatRec, FTotNatCreDeb, {"BDCODEMP", "bdnatrec", "BDTABELA", "bdcst"},
           {{FDAOMovSai, GetSQLSaida(ttrNatRec)},
            {FDAOMovSerEmit, GetSQLServicoEmit(ttrNatRec)},
            {FDAODemaisDocRec, GetSQLDemaisDocReceita(ttrNatRec)},
            {nullptr, GetSQLReducaoZ(ttrNatRec)}},
           false);
  if (Marcado(FTotNatCreDeb)) MarcaGrupos(FClientDataSetTotalNatRec, "BDIMPREC", {"BDCODEMP", "bdnatrec", "BDTABELA"}, false);
}

void TSQLRelConfValoresPISCofins::GravaTotaisNatCre() {
  Totaliza(FClientDataSetTotalNatCre, FTotNatCreDeb, {"BDCODEMP", "BDRECEITA", "bdcst"},
           {{FDAOMovEnt, GetSQLEntrada(ttrNatCred)},
            {FDAOMovSerRec, GetSQLServicoRec(ttrNatCred)},
            {FDAODemaisDocAq, GetSQLDemaisDocAquisicao(ttrNatCred)}},
           false);
  if (Marcado(FTotNatCreDeb)) MarcaGrupos(FClientDataSetTotalNatCre, "BDIMPREC", {"BDCODEMP", "BDRECEITA"}, false);
}

void TSQLRelConfValoresPISCofins::GravaTotaisSomenteNCM() {
  Totaliza(FClientDataSetTotalSomenteNCM, FTotNCM, {"BDCODEMP", "bdNCMPROD"},
           {{FDAOMovEnt, GetSQLEntrada(ttrTotalSomenteNCM)},
            {FDAOMovSai, GetSQLSaida(ttrTotalSomenteNCM)},
            {FDAOMovSerEmit, GetSQLServicoEmit(ttrTotalSomenteNCM)},
            {FDAOMovSerRec, GetSQLServicoRec(ttrTotalSomenteNCM)}},
           true);
  FClientDataSetTotalSomenteNCM->First();
}

void TSQLRelConfValoresPISCofins::GravaTotaisNcmCst() {
  Totaliza(FClientDataSetTotalNcmCst, FTotNCM_CST, {"BDCODEMP", "bdNCMPROD", "bdcst"},
           {{FDAOMovEnt, GetSQLEntrada(ttrTotalNcmCst)},
            {FDAOMovSai, GetSQLSaida(ttrTotalNcmCst)},
            {FDAOMovSerEmit, GetSQLServicoEmit(ttrTotalNcmCst)},
            {FDAOMovSerRec, GetSQLServicoRec(ttrTotalNcmCst)}},
           false);
  FClientDataSetTotalNcmCst->First();
}

void TSQLRelConfValoresPISCofins::GravaTotaisNcmCstNatRec() {
  Totaliza(FClientDataSetTotalNcmCstNatRec, FTotNCM_CST_NatCreDeb, {"BDCODEMP", "bdNCMPROD", "bdcst", "bdnatrec"},
           {{FDAOMovSai, GetSQLSaida(ttrTotalNcmCstNat)}, {FDAOMovSerEmit, GetSQLServicoEmit(ttrTotalNcmCstNat)}},
           false);
  if (Marcado(FTotNCM_CST_NatCreDeb))
    MarcaGrupos(FClientDataSetTotalNcmCstNatRec, "BDIMPREC", {"BDCODEMP", "bdNCMPROD", "bdnatrec"}, false);
}

void TSQLRelConfValoresPISCofins::GravaTotaisNcmCstNatCre() {
  Totaliza(FClientDataSetTotalNcmCstNatCre, FTotNCM_CST_NatCreDeb, {"BDCODEMP", "bdNCMPROD", "bdcst", "BDRECEITA"},
           {{FDAOMovEnt, GetSQLEntrada(ttrTotalNcmCstNat)}, {FDAOMovSerRec, GetSQLServicoRec(ttrTotalNcmCstNat)}},
           false);
  if (Marcado(FTotNCM_CST_NatCreDeb))
    MarcaGrupos(FClientDataSetTotalNcmCstNatCre, "BDIMPREC", {"BDCODEMP", "BDRECEITA", "bdNCMPROD"}, false);
}

// ---- Accounts of postings ---------------------------------------------------------------------

namespace SQLRelConfValoresPISCofins_ {

// The posting of a document line: the smallest posting key among prLigacao's links of the line
// (document key column prChaveDoc = prChave, line column BDORDEM = prOrdem when given), that link
// (T<prA>) and its posting in the books of its accounting company (L<prA>).
std::string JuncaoLancamento(const std::string& prLigacao, const std::string& prChaveDoc, const std::string& prEmp,
                             const std::string& prChave, const std::string& prOrdem, const std::string& prA,
                             const std::string& prColunaOrdem = "BDORDEM") {
  const std::string v = "V" + prA, t = "T" + prA, l = "L" + prA;
  const bool wOrdem = !prOrdem.empty();
  const std::string o = "X." + prColunaOrdem;
  return " LEFT OUTER JOIN (SELECT X.BDCODEMP, X." + prChaveDoc + " BDCHAVEDOC" + (wOrdem ? ", " + o + " BDORDEM" : "") +
         ", MIN(X.BDCHAVE) BDCHAVELAN FROM " + prLigacao + " X GROUP BY X.BDCODEMP, X." + prChaveDoc +
         (wOrdem ? ", " + o : "") + ") " + v + " ON (" + v + ".BDCODEMP = " + prEmp + " AND " + v +
         ".BDCHAVEDOC = " + prChave + (wOrdem ? " AND " + v + ".BDORDEM = " + prOrdem : std::string()) +
         ") LEFT OUTER JOIN " + prLigacao + " " + t + " ON (" + t + ".BDCODEMP = " + v + ".BDCODEMP AND " + t +
         ".BDCHAVE = " + v + ".BDCHAVELAN) LEFT OUTER JOIN QNAB_EMPRESAS_TLAN " + l + " ON (" + l +
         ".BDCODEMP = COALESCE(NULLIF(" + t + ".BDCODEMPNAB, 0), " + t + ".BDCODEMP) AND " + l + ".BDCHAVE = " + v +
         ".BDCHAVELAN) ";
}

// An account of the chart as "code - name" (150 characters at most), empty when there is none.
std::string TextoConta(const std::string& prConta) {
  return "CAST(SUBSTRING(IIF(" + prConta + ".BDCODTPLA IS NULL, '', CAST(" + prConta + ".BDCODTPLA AS VARCHAR(20)) || ' - ' || "
         "COALESCE(" + prConta + ".BDNOMTPLA, '')) FROM 1 FOR 150) AS VARCHAR(150))";
}

// The chart account prTPla of the plan of the first of the postings prLancamentos that has one in
// column prColuna (BDDEBITO or BDCREDITO), else of the document's own (prProprio: "plan, account").
std::string JuncaoContaPlano(const std::vector<std::string>& prLancamentos, const std::string& prColuna,
                             const std::string& prProprioPlano, const std::string& prProprioConta,
                             const std::string& prTPla) {
  std::vector<std::string> wPlanos, wContas;
  if (!prProprioConta.empty()) {
    wPlanos.push_back("IIF(" + prProprioConta + " IS NULL, NULL, " + prProprioPlano + ")");
    wContas.push_back(prProprioConta);
  }
  for (const auto& l : prLancamentos) {
    wPlanos.push_back("IIF(" + l + "." + prColuna + " IS NULL, NULL, " + l + ".BDCODPLAPADRAO)");
    wContas.push_back(l + "." + prColuna);
  }
  auto wPrimeiro = [](const std::vector<std::string>& v) {
    if (v.size() == 1) return v.front();
    std::string w;
    for (const auto& x : v) w += (w.empty() ? "COALESCE(" : ", ") + x;
    return w + ")";
  };
  return " LEFT OUTER JOIN PLANOS_TPLA " + prTPla + " ON (" + prTPla + ".BDCODPLAPADRAO = " + wPrimeiro(wPlanos) + " AND " +
         prTPla + ".BDCODTPLA = " + wPrimeiro(wContas) + ") ";
}

}  // namespace SQLRelConfValoresPISCofins_

// ---- Spreadsheet model -----------------------------------------------------------------------

namespace SQLRelConfValoresPISCofins_ {

// The 25 columns of a spreadsheet statement over its rows "R" (one per detail line, with the
// document's participant, and RN the line's position among the lines of its document's item).
std::string ColunasPlanilha(const std::string& prMov, const std::string& prValor) {
  return "SELECT R.BDCODEMP, R.BDCHAVE, CAST('" + prMov +
         "' AS VARCHAR(30)) bdmov, R.BDDATA bddata, CAST(COALESCE(R.BDNUMDOC, '') AS VARCHAR(60)) bdnumdocini, "
         "CAST(COALESCE(CAST(R.BDMODELO AS VARCHAR(10)), '') AS VARCHAR(10)) bdmodelo, CAST(COALESCE(TER.BDCGCTER, '') AS "
         "VARCHAR(18)) bdcgcter, CAST(COALESCE(TER.BDNOMETER, '') AS VARCHAR(100)) bdnometer, COALESCE(R.BDCODNAT, 0) "
         "bdcodnat, CAST(R.BDCSTPIS AS VARCHAR(3)) bdcstpis, CAST(R.BDCSTCOF AS VARCHAR(3)) bdcstcof, CAST(R.BDREGEXP AS "
         "VARCHAR(10)) bdregexp, CAST(COALESCE(R.BDTABELA, '') AS VARCHAR(10)) BDTABELA, CAST(R.BDALIQPIS AS "
         "NUMERIC(18,4)) BDALIQPIS, CAST(R.BDALIQCOFINS AS NUMERIC(18,4)) BDALIQCOFINS, CAST(" +
         prValor +
         " AS DM_NUMERIC_15_2) bdvlrcontab, " + TextoConta("PC") + " bdcodtpla, PC.BDCODPLAPADRAO bdcodplapadrao, "
         "CAST(R.BDVLRITEM AS DM_NUMERIC_15_2) bdvlritem, CAST(R.BDBCPIS AS DM_NUMERIC_18_3) bdbcpis, CAST(R.BDVLRPIS AS "
         "DM_NUMERIC_15_2) bdvlrpis, CAST(R.BDBCCOFINS AS DM_NUMERIC_18_3) bdbccofins, CAST(R.BDVLRCOFINS AS "
         "DM_NUMERIC_15_2) bdvlrcofins, COALESCE(R.BDCODSCP, 0) BDCODSCP, R.BDREFSOC";
}
// The document's value on the first line of each of its items only (0 on the others).
const char* const cPrimeiraDoItem = "IIF(R.RN = 1, R.BDVLRCONTAB, 0)";
const char* const cParticipante = " LEFT OUTER JOIN TMP_TERCEIRO_TROCA TER ON (TER.BDCODTER = R.BDCODTER)";

// The account of a spreadsheet row "R" (PC): its own (R.BDPLANOPROPRIO, R.BDCONTAPROPRIA), else the
// account on side prColuna of the posting of its item (links of kind prTipo: ENT, SAI, SER), else of
// its apportionment's; an other document (prTipo empty) has no apportionment and no item.
std::string ContaPlanilha(const std::string& prTipo, const std::string& prColuna) {
  if (prTipo.empty())
    return JuncaoLancamento("TOL_OKA_EMP_TMOVDEMAISDOC", "BDCHAVEDEMDOC", "R.BDCODEMP", "R.BDCHAVE", "", "LAN") +
           JuncaoContaPlano({"LLAN"}, prColuna, "R.BDPLANOPROPRIO", "R.BDCONTAPROPRIA", "PC");
  return JuncaoLancamento("TOL_OKA_EMP_TMOV" + prTipo, "BDCHAVE" + prTipo, "R.BDCODEMP", "R.BDCHAVE", "R.BDORDEM", "LAN") +
         JuncaoLancamento("TOL_OKA_EMP_TMOVRAT" + prTipo, "BDCHAVELAN", "R.BDCODEMP", "R.BDCHAVE", "R.BDORDEM", "RAT") +
         JuncaoContaPlano({"LLAN", "LRAT"}, prColuna, "R.BDPLANOPROPRIO", "R.BDCONTAPROPRIA", "PC");
}

}  // namespace SQLRelConfValoresPISCofins_

std::string TSQLRelConfValoresPISCofins::GetSQLEntrada_xlsx() {
  if (!Marcado(FEntrada)) return std::string();
  FLista->Clear();
  FLista->Add(ColunasPlanilha("Entrada", cPrimeiraDoItem) + " FROM (");
  FLista->Add(
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA, MOV.BDNUMDOC, MOV.BDMODELO, MOV.BDCODTER, IT.BDCODNAT, CP.BDCSTPIS, "
      "CC.BDCSTCOF, NB.BDREGEXP, CAST(NULL AS VARCHAR(10)) BDTABELA, PRO.BDALIQPIS, PRO.BDALIQCOFINS, IT.BDVLRCONTAB, "
      "PRO.BDVLRITEM, PRO.BDBCPIS, PRO.BDVLRPIS, PRO.BDBCCOFINS, PRO.BDVLRCOFINS, IT.BDCODSCP, IT.BDREFSOC, IT.BDORDEM, "
      "PRO.BDCODPLAPADRAO BDPLANOPROPRIO, PRO.BDCODTPLA BDCONTAPROPRIA, ROW_NUMBER() "
      "OVER (PARTITION BY MOV.BDCODEMP, MOV.BDCHAVE, IT.BDORDEM ORDER BY PRO.BDORDEMPRO) RN FROM TMP_TLANCAMENTOS MOV "
      "INNER JOIN OKA_EMP_TMOVENTITENS IT ON (IT.BDCODEMP = MOV.BDCODEMP AND IT.BDCHAVE = MOV.BDCHAVE) INNER JOIN "
      "OKA_EMP_TMOVPROENT PRO ON (PRO.BDCODEMP = IT.BDCODEMP AND PRO.BDCHAVE = IT.BDCHAVE AND PRO.BDORDEM = IT.BDORDEM "
      "AND (PRO.BDCODCSTPIS IS NOT NULL OR PRO.BDCODCSTCOF IS NOT NULL))" +
      CSTs("PRO", "BDCODCSTPIS", "BDCODCSTCOF", "") +
      "LEFT OUTER JOIN OKA_BASE_TNATBCPISCOFINS NB ON (NB.BDCODNATBC = PRO.BDCODNATBC) WHERE MOV.BDTIPOMOV = 1 AND "
      "COALESCE(MOV.BDMODELO, 0) NOT IN (6, 7, 8, 9, 10, 11, 21, 22, 26, 27, 57, 63, 67)");
  FLista->Add(") R" + std::string(cParticipante) + ContaPlanilha("ENT", "BDDEBITO"));
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLSaida_xlsx() {
  if (!Marcado(FSaida)) return std::string();
  FLista->Clear();
  // Cash-regime rows show their share received on every row.
  FLista->Add(ColunasPlanilha("Saída", "IIF(R.BDCRITERIO = 1, R.BDVLRCONTAB, IIF(R.RN = 1, R.BDVLRCONTAB, 0))") + " FROM (");
  const std::string wProp = Proporcao("REC.BDRECEBIDO", "MOV.BDVLRCONTAB");
  FLista->Add(
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA, MOV.BDNUMDOC, MOV.BDMODELO, MOV.BDCODTER, MOV.BDCRITERIO, "
      "IT.BDCODNAT, IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, CP.BDCSTPIS, CPF.BDCSTPIS) BDCSTPIS, IIF(COALESCE(PRO.BDCODPROD, "
      "0) <> 0, CC.BDCSTCOF, CCF.BDCSTCOF) BDCSTCOF, IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, NR.BDNATREC, NRF.BDNATREC) "
      "BDREGEXP, IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, NR.BDTABELA, NRF.BDTABELA) BDTABELA, IIF(COALESCE(PRO.BDCODPROD, "
      "0) <> 0, PRO.BDALIQPIS, F5.BDALIQPIS) BDALIQPIS, IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, PRO.BDALIQCOFINS, "
      "F5.BDALIQCOF) BDALIQCOFINS, IIF(MOV.BDCRITERIO = 1, " + wProp + " * IT.BDVLRCONTAB, IT.BDVLRCONTAB) BDVLRCONTAB, "
      "IIF(MOV.BDCRITERIO = 1, 0, IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, PRO.BDVLRITEM, F5.BDVLRREC)) BDVLRITEM, "
      "IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, PRO.BDBCPIS, F5.BDBASEPIS) BDBCPIS, "
      "IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, PRO.BDVLRPIS, F5.BDVLRPIS) BDVLRPIS, "
      "IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, PRO.BDBCCOFINS, F5.BDBASECOF) "
      "BDBCCOFINS, IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * IIF(COALESCE(PRO.BDCODPROD, 0) <> 0, PRO.BDVLRCOFINS, "
      "F5.BDVLRCOF) BDVLRCOFINS, IT.BDCODSCP, IT.BDREFSOC, IT.BDORDEM, PRO.BDCODPLAPADRAO BDPLANOPROPRIO, "
      "PRO.BDCODTPLA BDCONTAPROPRIA, ROW_NUMBER() OVER (PARTITION BY MOV.BDCODEMP, MOV.BDCHAVE, "
      "IT.BDORDEM ORDER BY PRO.BDORDEMPRO, F5.BDORDEMF500) RN FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVSAIITENS "
      "IT ON (IT.BDCODEMP = MOV.BDCODEMP AND IT.BDCHAVE = MOV.BDCHAVE) LEFT OUTER JOIN OKA_EMP_TMOVPROSAI PRO ON "
      "(PRO.BDCODEMP = IT.BDCODEMP AND PRO.BDCHAVE = IT.BDCHAVE AND PRO.BDORDEM = IT.BDORDEM) LEFT OUTER JOIN "
      "OKA_EMP_TF500SAI F5 ON (F5.BDCODEMP = IT.BDCODEMP AND F5.BDCHAVE = IT.BDCHAVE AND F5.BDORDEM = IT.BDORDEM) LEFT "
      "OUTER JOIN " + Recebimentos("OKA_EMP_TMOVSAIPARPGTO", 2, GetDataStr(), false) +
      " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE)" + CSTs("PRO", "BDCODCSTPIS", "BDCODCSTCOF", "") +
      CSTs("F5", "BDCODCSTPIS", "BDCODCSTCOF", "F") +
      "LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = PRO.BDCODNATREC) LEFT OUTER JOIN "
      "OKA_BASE_TTAB_NATREC NRF ON (NRF.BDCODNATREC = F5.BDCODNATREC) WHERE MOV.BDTIPOMOV = 2 AND "
      "COALESCE(MOV.BDMODELO, 0) IN " + std::string(cModelosProdutosSaida) +
      " AND (PRO.BDCODEMP IS NOT NULL OR F5.BDCODEMP IS NOT NULL) AND (MOV.BDCRITERIO = 2 OR REC.BDCODEMP IS NOT NULL)");
  FLista->Add(") R" + std::string(cParticipante) + ContaPlanilha("SAI", "BDCREDITO"));
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLServico_xlsx(int prTipo) {
  const int i = IndiceTipLan();
  if (!Marcado(FServico) || (prTipo == 0 && i == 2) || (prTipo == 1 && i == 1)) return std::string();
  FLista->Clear();
  FLista->Add(ColunasPlanilha(prTipo == 0 ? "Serviço Emitido" : "Serviço Recebido",
                              "IIF(R.BDCRITERIO = 1, R.BDVLRCONTAB, IIF(R.RN = 1, R.BDVLRCONTAB, 0))") +
              " FROM (");
  const std::string wProp = Proporcao("REC.BDRECEBIDO", "MOV.BDVLRCONTAB");
  FLista->Add(
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA, MOV.BDNUMDOC, CAST(NULL AS INTEGER) BDMODELO, MOV.BDCODTER, "
      "MOV.BDCRITERIO, IT.BDCODNAT, CP.BDCSTPIS, CC.BDCSTCOF, " +
      std::string(prTipo == 0 ? "NR.BDNATREC" : "BC.BDNAT_BC_CRED_EXP") + " BDREGEXP, " +
      (prTipo == 0 ? "NR.BDTABELA" : "CAST(NULL AS VARCHAR(10))") +
      " BDTABELA, A.BDALIQ_PIS BDALIQPIS, A.BDALIQ_COFINS BDALIQCOFINS, IIF(MOV.BDCRITERIO = 1, " + wProp +
      " * IT.BDVLRCONTAB, IT.BDVLRCONTAB) BDVLRCONTAB, IIF(MOV.BDCRITERIO = 1, 0, A.BDVL_ITEM) BDVLRITEM, "
      "IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * A.BDVL_BC_PIS BDBCPIS, IIF(MOV.BDCRITERIO = 1, " + wProp +
      ", 1) * A.BDVL_PIS BDVLRPIS, IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * A.BDVL_BC_COFINS BDBCCOFINS, "
      "IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * A.BDVL_COFINS BDVLRCOFINS, IT.BDCODSCP, IT.BDREFSOC, IT.BDORDEM, "
      "A.BDCODPLAPADRAO BDPLANOPROPRIO, A.BDCODTPLA BDCONTAPROPRIA, ROW_NUMBER() "
      "OVER (PARTITION BY MOV.BDCODEMP, MOV.BDCHAVE, IT.BDORDEM ORDER BY A.BDNUM_ITEM) RN" +
      cItensServico + "LEFT OUTER JOIN " + cA170 + "LEFT OUTER JOIN " +
      Recebimentos("OKA_EMP_TMOVSERPARPGTO", 3, GetDataStr(), true) +
      " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE)" + CSTs("A", "BDCODCSTPIS", "BDCODCSTCOF", "") +
      "LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = A.BDCODNATREC) LEFT OUTER JOIN OKA_BASE_TAB_BC_CRED "
      "BC ON (BC.BDNAT_BC_CRED = A.BDNAT_BC_CRED) WHERE MOV.BDTIPOMOV = 3 AND MOV.BDTIPLAN = " +
      IntToStr(prTipo) + " AND (A.BDCODCSTPIS IS NOT NULL OR A.BDCODCSTCOF IS NOT NULL) AND (MOV.BDCRITERIO = 2 OR " +
      (prTipo == 0 ? "REC.BDCODEMP IS NOT NULL" : "1 = 1") + ")");
  FLista->Add(") R" + std::string(cParticipante) + ContaPlanilha("SER", prTipo == 0 ? "BDCREDITO" : "BDDEBITO"));
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLDemaisDoc_xlsx(int prInd) {
  if (!Marcado(FDemaisDoc)) return std::string();
  FLista->Clear();
  FLista->Add(ColunasPlanilha("Demais documentos", "R.BDVLRCONTAB") + " FROM (");
  const std::string wProp = Proporcao("REC.BDRECEBIDO", "DOC.BDVL_OPER");
  FLista->Add(
      "SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDDATA, MOV.BDNUMDOC, CAST(NULL AS INTEGER) BDMODELO, MOV.BDCODTER, 0 "
      "BDCODNAT, CP.BDCSTPIS, CC.BDCSTCOF, " +
      std::string(prInd == 1 ? "BC.BDNAT_BC_CRED_EXP" : "CAST(NULL AS VARCHAR(10))") +
      " BDREGEXP, CAST(NULL AS VARCHAR(10)) BDTABELA, DOC.BDALIQ_PIS BDALIQPIS, DOC.BDALIQ_COFINS BDALIQCOFINS, "
      "IIF(MOV.BDCRITERIO = 1, REC.BDRECEBIDO, DOC.BDVL_OPER) BDVLRCONTAB, IIF(MOV.BDCRITERIO = 1, REC.BDRECEBIDO, "
      "DOC.BDVL_OPER) BDVLRITEM, IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * DOC.BDVL_BC_PIS BDBCPIS, "
      "IIF(MOV.BDCRITERIO = 1, " + wProp + ", 1) * DOC.BDVLR_PIS BDVLRPIS, IIF(MOV.BDCRITERIO = 1, " + wProp +
      ", 1) * DOC.BDVL_BC_COFINS BDBCCOFINS, IIF(MOV.BDCRITERIO = 1, " + wProp +
      ", 1) * DOC.BDVLR_COFINS BDVLRCOFINS, DOC.BDCODSCP, DOC.BDREFSOC, DOC.BDCODPLAPADRAO BDPLANOPROPRIO, "
      "DOC.BDCODTPLA BDCONTAPROPRIA FROM TMP_TLANCAMENTOS MOV INNER JOIN "
      "OKA_EMP_TMOVDEMAISDOC_F100 DOC ON (DOC.BDCODEMP = MOV.BDCODEMP AND DOC.BDCHAVE = MOV.BDCHAVE) LEFT OUTER JOIN " +
      Recebimentos("OKA_EMP_TMOVF100PARPGTO", 5, GetDataStr(), true) +
      " REC ON (REC.BDCODEMP = MOV.BDCODEMP AND REC.BDCHAVE = MOV.BDCHAVE)" +
      CSTs("DOC", "BDCODCSTPIS", "BDCODCSTCOF", "") +
      "LEFT OUTER JOIN OKA_BASE_TAB_BC_CRED BC ON (BC.BDNAT_BC_CRED = DOC.BDNAT_BC_CRED) WHERE MOV.BDTIPOMOV = 5 AND " +
      (prInd == 1 ? std::string("MOV.BDIND_OPER = 1") : std::string("COALESCE(MOV.BDIND_OPER, 0) <> 1")) +
      " AND (MOV.BDCRITERIO = 2 OR REC.BDCODEMP IS NOT NULL)");
  FLista->Add(") R" + std::string(cParticipante) + ContaPlanilha("", prInd == 1 ? "BDDEBITO" : "BDCREDITO"));
  return FLista->GetSQL();
}


std::string TSQLRelConfValoresPISCofins::GetSQLOperacoesImob_xlsx() {
  if (!Marcado(FOperacoesImobiliarias)) return std::string();
  FLista->Clear();
  // The operation's amount received in the period on its first row (by payment order), 0 on the others.
  FLista->Add(ColunasPlanilha("Operações imobiliarias", "IIF(R.RN = 1, R.BDVLRCONTAB, 0)") + " FROM (");
  const std::string wEmp = GetWhereEmpresa("OP.");
  FLista->Add(
      "SELECT OP.BDCODEMP, OP.BDCHAVE, PGTO.BDDATAPGTO BDDATA, CAST(OP.BDNRCONTRATO AS VARCHAR(60)) BDNUMDOC, "
      "CAST(NULL AS INTEGER) BDMODELO, OP.BDCODTER, 0 BDCODNAT, PIS.BDCSTPIS, COF.BDCSTCOF, CAST(NULL AS VARCHAR(10)) "
      "BDREGEXP, CAST(NULL AS VARCHAR(10)) BDTABELA, PGTO.BDALIQPIS, PGTO.BDALIQCOFINS, TOT.BDRECEBIDO BDVLRCONTAB, "
      "OP.BDVLRINCIALVENDA BDVLRITEM, PGTO.BDBASEPIS BDBCPIS, PGTO.BDVLRPIS, PGTO.BDBASECOFINS BDBCCOFINS, "
      "PGTO.BDVLRCOFINS, COALESCE(OP.BDCODSCP, 0) BDCODSCP, OP.BDREFSOC, PGTO.BDCODPLANOONLINE, PGTO.BDCHAVEPLANOONLINE, "
      "ROW_NUMBER() OVER (PARTITION BY PGTO.BDCODEMP, PGTO.BDCHAVE ORDER BY PGTO.BDORDEMPGTO) RN FROM "
      "OKA_EMP_TMOVOPIMOBILIARIA_F200 OP LEFT OUTER JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP = OP.BDCODEMP AND "
      "U.BDCODEMPREENDIMENTO = OP.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = OP.BDCODIGOUNIIMOB) INNER JOIN "
      "OKA_EMP_TMOVOPIMOBI_F200_PGTO PGTO ON (PGTO.BDCODEMP = OP.BDCODEMP AND PGTO.BDCHAVE = OP.BDCHAVE AND "
      "PGTO.BDDATAPGTO " + GetDataStr() +
      ") INNER JOIN (SELECT P.BDCODEMP, P.BDCHAVE, SUM(COALESCE(P.BDVLRTOTRECPAR, 0)) BDRECEBIDO FROM "
      "OKA_EMP_TMOVOPIMOBI_F200_PGTO P WHERE P.BDDATAPGTO " + GetDataStr() +
      " GROUP BY P.BDCODEMP, P.BDCHAVE) TOT ON (TOT.BDCODEMP = OP.BDCODEMP AND TOT.BDCHAVE = OP.BDCHAVE) LEFT OUTER JOIN "
      "OKA_BASE_TTABCSTPIS PIS ON (PIS.BDCODCSTPIS = PGTO.BDCODCSTPIS) LEFT OUTER JOIN OKA_BASE_TTABCSTCOF COF ON "
      "(COF.BDCODCSTCOF = PGTO.BDCODCSTCOF) WHERE 1 = 1" +
      (wEmp.empty() ? std::string() : " AND (" + wEmp + ")") +
      (Marcado(FLanRET) ? std::string() : " AND COALESCE(UPPER(TRIM(U.BDOPTANTERET)), 'FALSE') IN ('', 'FALSE')"));
  // The payment-debit account of the configuration that posts the payment, in force at its date.
  FLista->Add(") R" + std::string(cParticipante) +
              " LEFT OUTER JOIN TCONF_CONTAS_ONLINE o ON (o.BDCODPLANOONLINE = R.BDCODPLANOONLINE AND o.BDCHAVE = "
              "R.BDCHAVEPLANOONLINE)" +
              TCONF_CONTAS_ONLINE_REFMGR::GetJoinReferencia("R.BDDATA", "BDCHAVE", "left outer", "on_ref", "o") +
              " LEFT OUTER JOIN PLANOS_TPLA PC ON (PC.BDCODPLAPADRAO = COALESCE(on_ref.BDCODPLAPADRAO, (SELECT FIRST 1 "
              "E.BDCODPLAPADRAO FROM TEMPRESAS_REF E WHERE E.BDCODEMP = R.BDCODEMP AND E.BDREFEMP <= " +
              IntToStr(FDataIni->GetData_AnoMesBD()) + " ORDER BY E.BDREFEMP DESC)) AND PC.BDCODTPLA = on_ref.BDCONTADEBPGTO)");
  return FLista->GetSQL();
}

std::string TSQLRelConfValoresPISCofins::GetSQLReducaoZ_xlsx() {
  if (!Marcado(FReducaoZ)) return std::string();
  FLista->Clear();
  // The reading's value on its first row only.
  FLista->Add(ColunasPlanilha("Redução Z", "IIF(R.RN = 1, R.BDVLRCONTAB, 0)") + " FROM (");
  const std::string wEmp = GetWhereEmpresa("Z.");
  const std::string wLeva =
      Marcado(FNaoLevaSpedCont)
          ? " AND EXISTS (SELECT 1 FROM OKA_EMP_TREDZVARCFOP V2 LEFT OUTER JOIN OKA_BASE_TNATOP N2 ON (N2.BDCODNAT = "
            "V2.BDCODNAT) WHERE V2.BDCODEMP = H.BDCODEMP AND V2.BDCHAVE = H.BDCHAVE AND "
            "COALESCE(UPPER(TRIM(N2.BDNAOEXPEFDCONT)), '') IN ('', 'FALSE'))"
          : std::string();
  // The items of each reading: its item totals, those under its rates, its coupons' items.
  auto wItens = [](const std::string& prTabela, const std::string& prJuncao, const std::string& prValor,
                   const std::string& prCFOP, const std::string& prOrdem, const std::string& prCond) {
    return "SELECT D.BDCODEMP, D.BDCHAVE, " + prCFOP + " BDCODNAT, D.BDCODCSTPIS, D.BDCODCSTCOF, D.BDCODNATREC, "
           "D.BDALIQ_PIS, D.BDALIQ_COFINS, " + prValor + " BDVLRITEM, D.BDVL_BC_PIS, D.BDVLRPIS, D.BDVL_BC_COFINS, "
           "D.BDVLRCOFINS, " + prOrdem + " BDORDEMLINHA FROM " + prTabela + " D" + prJuncao + prCond;
  };
  const std::string wUniao =
      wItens("OKA_EMP_TREDZC425", "", "D.BDVLRACU", "0", "1000000 + D.BDORDEMC425", "") + " UNION ALL " +
      wItens("OKA_EMP_TREDZC425ALIQ", "", "D.BDVLRACU", "0", "2000000 + D.BDORDEMC425", "") + " UNION ALL " +
      wItens("OKA_EMP_TITEMDOCECF",
             " INNER JOIN OKA_EMP_TDOCECF DE ON (DE.BDCODEMP = D.BDCODEMP AND DE.BDCHAVE = D.BDCHAVE AND "
             "DE.BDORDEMDOCECF = D.BDORDEMDOCECF)",
             "D.BDVLRTOTPRO", "COALESCE(D.BDCODNAT, 0)", "3000000 + D.BDORDEMDOCECF * 1000 + D.BDORDEMITEM",
             " WHERE " + DocumentoValido("DE"));
  FLista->Add(
      "SELECT H.BDCODEMP, H.BDCHAVE, H.BDDATAREDZ BDDATA, CAST(MAQ.BDNRMAQ AS VARCHAR(60)) BDNUMDOC, CAST(NULL AS "
      "INTEGER) BDMODELO, H.BDCODTER, I.BDCODNAT, CP.BDCSTPIS, CC.BDCSTCOF, NR.BDNATREC BDREGEXP, CAST(NULL AS "
      "VARCHAR(10)) BDTABELA, I.BDALIQ_PIS BDALIQPIS, I.BDALIQ_COFINS BDALIQCOFINS, H.BDVALLIQUIDO BDVLRCONTAB, "
      "I.BDVLRITEM, I.BDVL_BC_PIS BDBCPIS, I.BDVLRPIS, I.BDVL_BC_COFINS BDBCCOFINS, I.BDVLRCOFINS, H.BDCODSCP, H.BDREFSOC, "
      "ROW_NUMBER() OVER (PARTITION BY H.BDCODEMP, H.BDCHAVE ORDER BY I.BDORDEMLINHA) RN FROM (SELECT Z.BDCODEMP, "
      "Z.BDCHAVE, Z.BDORDEMMAQ, Z.BDDATAREDZ, (SELECT FIRST 1 V.BDCODTER FROM OKA_EMP_TREDZVARCFOP V WHERE V.BDCODEMP = "
      "Z.BDCODEMP AND V.BDCHAVE = Z.BDCHAVE ORDER BY V.BDORDEMVARCFOP) BDCODTER, COALESCE((SELECT FIRST 1 V.BDCODSCP FROM "
      "OKA_EMP_TREDZVARCFOP V WHERE V.BDCODEMP = Z.BDCODEMP AND V.BDCHAVE = Z.BDCHAVE ORDER BY V.BDORDEMVARCFOP), 0) "
      "BDCODSCP, (SELECT FIRST 1 V.BDREFSOC FROM OKA_EMP_TREDZVARCFOP V WHERE V.BDCODEMP = Z.BDCODEMP AND V.BDCHAVE = "
      "Z.BDCHAVE ORDER BY V.BDORDEMVARCFOP) BDREFSOC, (SELECT COALESCE(SUM(V.BDVLRCONTAB), 0) FROM OKA_EMP_TREDZVARCFOP V "
      "WHERE V.BDCODEMP = Z.BDCODEMP AND V.BDCHAVE = Z.BDCHAVE) BDVALLIQUIDO FROM OKA_EMP_TREDZ Z WHERE Z.BDDATAREDZ " +
      GetDataStr() + (wEmp.empty() ? std::string() : " AND (" + wEmp + ")") + ") H INNER JOIN (" + wUniao +
      ") I ON (I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE) INNER JOIN OKA_BASE_TCADMAQMRC MAQ ON (MAQ.BDCODEMP = "
      "H.BDCODEMP AND MAQ.BDORDEMMAQ = H.BDORDEMMAQ)" +
      CSTs("I", "BDCODCSTPIS", "BDCODCSTCOF", "") +
      "LEFT OUTER JOIN OKA_BASE_TTAB_NATREC NR ON (NR.BDCODNATREC = I.BDCODNATREC) WHERE (I.BDCODCSTPIS IS NOT NULL OR "
      "I.BDCODCSTCOF IS NOT NULL)" + wLeva);
  // The credit account of the posting of the reading's first CFOP line that has one.
  FLista->Add(") R" + std::string(cParticipante) +
              JuncaoLancamento("TOL_OKA_EMP_TREDZVARCFOP", "BDCHAVECFOP", "R.BDCODEMP", "R.BDCHAVE",
                               "(SELECT MIN(X1.BDORDEMVARCFOP) FROM TOL_OKA_EMP_TREDZVARCFOP X1 WHERE X1.BDCODEMP = "
                               "R.BDCODEMP AND X1.BDCHAVECFOP = R.BDCHAVE)",
                               "LAN", "BDORDEMVARCFOP") +
              JuncaoContaPlano({"LLAN"}, "BDCREDITO", "", "", "PC"));
  return FLista->GetSQL();
}

// ---- Cost-centre model -----------------------------------------------------------------------

std::string TSQLRelConfValoresPISCofins::CondicaoCodigo(const TEdit_Codigo_Search_KVT* prEdit, const std::string& prCampo) {
  if (!prEdit || prEdit->GetListaSelecionados().empty()) return std::string();
  return prEdit->GetSQLMultiSelectString(prCampo).Texto();
}

std::string TSQLRelConfValoresPISCofins::GetSQLMovimentoCC(int prCodMov) {
  const bool wEnt = prCodMov == 1;
  const std::string t = wEnt ? "ENT" : "SER";
  const std::string wData = wEnt ? "DOC.BDDATAENTRADAENT" : "DOC.BDDT_EXE_SERV";
  const std::string wProdutos = wEnt ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TA170";
  const std::string wNatCred = wEnt ? "BDCODNATBC" : "BDNAT_BC_CRED";
  // The options on the item's product rows.
  std::string wOpcoes;
  if (Marcado(FImpNotasSemProd))
    wOpcoes += " AND NOT EXISTS (SELECT 1 FROM " + wProdutos +
               " P WHERE P.BDCODEMP = IT.BDCODEMP AND P.BDCHAVE = IT.BDCHAVE AND P.BDORDEM = IT.BDORDEM)";
  if (Marcado(FNotasNatRec))
    wOpcoes += " AND EXISTS (SELECT 1 FROM " + wProdutos +
               " P WHERE P.BDCODEMP = IT.BDCODEMP AND P.BDCHAVE = IT.BDCHAVE AND P.BDORDEM = IT.BDORDEM AND P." +
               wNatCred + " IS NOT NULL)";
  if (!wEnt) wOpcoes += " AND DOC.BDTIPLAN = 1";
  const std::string wCampos =
      "SELECT IT.BDCODEMP, IT.BDCHAVE, IT.BDORDEM, DOC.BDCODTER, CAST(DOC.BDNUMDOCINI AS VARCHAR(60)) BDNUMDOCINI, "
      "IT.BDVLRCONTAB, IT.BDCODNAT, CC.BDCODTPCC, " + wData + " BDDATAEMISSAO, CC.BDVALOR BDVALORCC, "
      "COALESCE(IT.BDVLRPIS, 0) * COALESCE(CC.BDPERCENTUAL, 0) / 100 BDVLRPISRAT, COALESCE(IT.BDVLRCOFINS, 0) * "
      "COALESCE(CC.BDPERCENTUAL, 0) / 100 BDVLRCOFINSRAT, COALESCE(IT.BDCODSCP, 0) BDCODSCP, IT.BDREFSOC, ";
  const std::string wDoc = " FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOV" + t +
                           " DOC ON (DOC.BDCODEMP = MOV.BDCODEMP AND DOC.BDCHAVE = MOV.BDCHAVE) INNER JOIN OKA_EMP_TMOV" + t +
                           "ITENS IT ON (IT.BDCODEMP = DOC.BDCODEMP AND IT.BDCHAVE = DOC.BDCHAVE) ";
  const std::string wTipo = " WHERE MOV.BDTIPOMOV = " + IntToStr(prCodMov);
  // (a) the item's own shares, when it has no apportionment; (b) the shares of its apportionments.
  const std::string wDireto =
      wCampos + "CAST(NULL AS INTEGER) BDORDEMRAT" + wDoc + "INNER JOIN OKA_EMP_TMOVCC" + t +
      " CC ON (CC.BDCODEMP = IT.BDCODEMP AND CC.BDCHAVE = IT.BDCHAVE AND CC.BDORDEM = IT.BDORDEM)" + wTipo +
      " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVRATCC" + t +
      " R WHERE R.BDCODEMP = IT.BDCODEMP AND R.BDCHAVE = IT.BDCHAVE AND R.BDORDEM = IT.BDORDEM)" + wOpcoes;
  const std::string wRateio =
      wCampos + "RAT.BDORDEMRAT" + wDoc + "INNER JOIN OKA_EMP_TMOVRAT" + t +
      " RAT ON (RAT.BDCODEMP = IT.BDCODEMP AND RAT.BDCHAVE = IT.BDCHAVE AND RAT.BDORDEM = IT.BDORDEM) INNER JOIN "
      "OKA_EMP_TMOVRATCC" + t +
      " CC ON (CC.BDCODEMP = RAT.BDCODEMP AND CC.BDCHAVE = RAT.BDCHAVE AND CC.BDORDEM = RAT.BDORDEM AND CC.BDORDEMRAT = "
      "RAT.BDORDEMRAT)" + wTipo + wOpcoes;
  FLista->Clear();
  FLista->Add("SELECT M.BDCODEMP, M.BDCHAVE, M.BDORDEM, M.BDCODTER, M.BDNUMDOCINI, M.BDVLRCONTAB, " +
              IntToStr(prCodMov) + " BDCODMOV, CAST('" + (wEnt ? "Entrada" : "Serviço") +
              "' AS VARCHAR(20)) BDMOVIMENTO, M.BDCODTPCC, M.BDDATAEMISSAO, " + TextoConta("PC") +
              " BDCODTPLA, M.BDVALORCC, CAST(M.BDCODNAT AS VARCHAR(10)) BDCODNAT, M.BDVLRPISRAT, M.BDVLRCOFINSRAT, "
              "scp.BDCODEMPSCP FROM (" + wDireto + " UNION ALL " + wRateio + ") M");
  FLista->Add(JuncaoSCP("M"));
  FLista->Add(JuncaoLancamento("TOL_OKA_EMP_TMOV" + t, "BDCHAVE" + t, "M.BDCODEMP", "M.BDCHAVE", "M.BDORDEM", "LAN"));
  FLista->Add(JuncaoLancamento("TOL_OKA_EMP_TMOVRAT" + t, "BDCHAVELAN", "M.BDCODEMP", "M.BDCHAVE", "M.BDORDEM", "RAT"));
  FLista->Add(JuncaoContaPlano({"LLAN", "LRAT"}, "BDDEBITO", "", "", "PC"));
  if (Marcado(FImpNotasDifVal))
    FLista->Add(" INNER JOIN (SELECT DISTINCT I.BDCODEMP, I.BDCHAVE FROM OKA_EMP_TMOV" + t +
                "ITENS I INNER JOIN TMP_TLANCAMENTOS T ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE AND "
                "T.BDTIPOMOV = " + IntToStr(prCodMov) + ") WHERE COALESCE(I.BDVLRCONTAB, 0) <> (SELECT "
                "COALESCE(SUM(COALESCE(P." + (wEnt ? "BDVLRITEM" : "BDVL_ITEM") + ", 0) - COALESCE(P." +
                (wEnt ? "BDVLRDESC" : "BDVL_DESC") + ", 0)), 0) FROM " + wProdutos +
                " P WHERE P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE AND P.BDORDEM = I.BDORDEM)) DIF ON "
                "(DIF.BDCODEMP = M.BDCODEMP AND DIF.BDCHAVE = M.BDCHAVE)");
  std::string wOnde;
  if (Marcado(FImpNotasSemVal)) wOnde += " AND COALESCE(M.BDVLRPISRAT, 0) = 0 AND COALESCE(M.BDVLRCOFINSRAT, 0) = 0";
  const std::string wCFOP = CondicaoCodigo(FCODNAT, "M.BDCODNAT");
  if (!wCFOP.empty()) wOnde += " AND (" + wCFOP + ")";
  FLista->Add(" WHERE 1 = 1" + wOnde);
  const std::string w = FLista->GetSQL();
  GravaArquivoMicro(w);
  return w;
}

std::string TSQLRelConfValoresPISCofins::GetSQLDemaisDocDetCC() {
  FLista->Clear();
  FLista->Add(
      "SELECT DOC.BDCODEMP, DOC.BDCHAVE, 0 BDORDEM, DOC.BDCODTER, CAST(DOC.BDNUMDOC AS VARCHAR(60)) BDNUMDOCINI, "
      "DOC.BDVL_OPER BDVLRCONTAB, 5 BDCODMOV, CAST('Demais documentos' AS VARCHAR(20)) BDMOVIMENTO, CC.BDCODCENTRO "
      "BDCODTPCC, DOC.BDDT_OPER BDDATAEMISSAO, " + TextoConta("PC") +
      " BDCODTPLA, CC.BDVALOR BDVALORCC, CAST(DOC.BDCODTIPODOC AS VARCHAR(10)) BDCODNAT, COALESCE(DOC.BDVL_BC_PIS, 0) * "
      "COALESCE(CC.BDPERCENTUAL, 0) / 100 BDVLRPISRAT, COALESCE(DOC.BDVL_BC_COFINS, 0) * COALESCE(CC.BDPERCENTUAL, 0) / "
      "100 BDVLRCOFINSRAT, scp.BDCODEMPSCP FROM TMP_TLANCAMENTOS MOV INNER JOIN OKA_EMP_TMOVDEMAISDOC_F100 DOC ON "
      "(DOC.BDCODEMP = MOV.BDCODEMP AND DOC.BDCHAVE = MOV.BDCHAVE AND DOC.BDIND_OPER = 1) INNER JOIN "
      "OKA_EMP_TMOVCCDEMDOCF100 CC ON (CC.BDCODEMP = DOC.BDCODEMP AND CC.BDCHAVE = DOC.BDCHAVE)");
  FLista->Add(StringReplace(JuncaoSCP("DOC"), "DOC.bdCODSCP", "COALESCE(DOC.bdCODSCP, 0)", {rfReplaceAll}));
  FLista->Add(JuncaoLancamento("TOL_OKA_EMP_TMOVDEMAISDOC", "BDCHAVEDEMDOC", "DOC.BDCODEMP", "DOC.BDCHAVE", "", "LAN"));
  FLista->Add(JuncaoContaPlano({"LLAN"}, "BDDEBITO", "DOC.BDCODPLAPADRAO", "DOC.BDCODTPLA", "PC"));
  std::string wOnde = " WHERE MOV.BDTIPOMOV = 5";
  if (Marcado(FNotasNatRec)) wOnde += " AND DOC.BDCODNATREC IS NOT NULL";
  if (Marcado(FNotasDistorcoes))
    wOnde += " AND ((COALESCE(DOC.BDVL_BC_PIS, 0) <> COALESCE(DOC.BDVL_BC_COFINS, 0)) OR (COALESCE(DOC.BDCODCSTPIS, 0) "
             "<> COALESCE(DOC.BDCODCSTCOF, 0)))";
  const std::string wTipo = CondicaoCodigo(FCODTIPODOC, "DOC.BDCODTIPODOC");
  if (!wTipo.empty()) wOnde += " AND (" + wTipo + ")";
  if (Marcado(FImpNotasSemVal))
    wOnde += " AND COALESCE(DOC.BDVL_BC_PIS, 0) * COALESCE(CC.BDPERCENTUAL, 0) = 0 AND COALESCE(DOC.BDVL_BC_COFINS, 0) * "
             "COALESCE(CC.BDPERCENTUAL, 0) = 0";
  FLista->Add(wOnde);
  const std::string w = FLista->GetSQL();
  GravaArquivoMicro(w);
  return w;
}

void TSQLRelConfValoresPISCofins::ExecuteCentroCusto() {
  std::vector<std::string> wPartes;
  const int i = IndiceTipLan();
  if (Marcado(FEntrada)) wPartes.push_back(GetSQLEntradaDetCC());
  if (Marcado(FServico) && (i == 0 || i == 2)) wPartes.push_back(GetSQLServicoDetCC());
  if (Marcado(FDemaisDoc)) wPartes.push_back(GetSQLDemaisDocDetCC());
  std::string wUniao;
  for (const auto& p : wPartes) wUniao += (wUniao.empty() ? "" : " UNION ALL ") + p;
  // The rates of the company's incidence: non-cumulative (0, and 2 with both) or cumulative (1).
  auto wTaxa = [](const char* prNaoCumulativo, const char* prCumulativo) {
    return std::string("CAST(CASE WHEN sped.BDINCTRIB IN (0, 2) THEN ") + prNaoCumulativo +
           " * aux.BDVALORCC / 100 WHEN sped.BDINCTRIB = 1 THEN " + prCumulativo +
           " * aux.BDVALORCC / 100 ELSE 0 END AS DM_NUMERIC_15_2)";
  };
  const std::string wCFOP = "CAST(aux.BDCODNAT AS VARCHAR(10))";
  const std::string wSQL =
      "SELECT COALESCE(NULLIF(e.BDCODMATRIZ, 0), aux.BDCODEMP) bdCODMATRIZ, aux.bdCODEMP, aux.bdCHAVE, aux.bdORDEM, "
      "aux.bdCODTER, aux.bdNUMDOCINI, CAST(aux.bdVLRCONTAB AS DM_NUMERIC_15_2) bdVLRCONTAB, aux.bdCODMOV, "
      "aux.bdMOVIMENTO, aux.bdCODTPCC, aux.bdDATAEMISSAO, aux.bdCODTPLA, CAST(aux.bdVALORCC AS DM_NUMERIC_15_2) "
      "bdVALORCC, e.bdCNPJEMP, CAST(COALESCE(ter.BDNOME, '') AS VARCHAR(100)) bdCODTERNOME, CAST(IIF(aux.bdCODMOV = 5, "
      "td.bdDESCRICAO, nat.bdNOMENAT) AS VARCHAR(200)) bdCODNATDESC, " + wTaxa("1.65", "0.65") + " bdVLRPIS, " +
      wTaxa("7.6", "3") + " bdVLRCOFINS, CAST(IIF(aux.bdCODMOV = 5, aux.bdCODNAT, SUBSTRING(" + wCFOP +
      " FROM 1 FOR 1) || '.' || SUBSTRING(" + wCFOP + " FROM 2 FOR 3) || '-' || SUBSTRING(" + wCFOP +
      " FROM 5 FOR 3)) AS VARCHAR(12)) bdCODNAT, CAST(LPAD(EXTRACT(DAY FROM aux.bdDATAEMISSAO), 2, '0') || '/' || "
      "LPAD(EXTRACT(MONTH FROM aux.bdDATAEMISSAO), 2, '0') || '/' || EXTRACT(YEAR FROM aux.bdDATAEMISSAO) AS "
      "VARCHAR(10)) bdDATAIMP, aux.BDCODEMPSCP, CAST(" + std::string(Marcado(FSepararSCP) ? "'TRUE'" : "'FALSE'") +
      " AS VARCHAR(5)) BDSEPARASCP FROM ( " + wUniao +
      "      ) aux INNER JOIN TEMPRESAS e ON (e.BDCODEMP = aux.BDCODEMP) LEFT OUTER JOIN OKA_BASE_TNATOP nat ON "
      "(aux.bdCODMOV <> 5 AND nat.BDCODNAT = CAST(aux.BDCODNAT AS INTEGER)) LEFT OUTER JOIN VW_TTERCEIRO_SIMPLES ter ON "
      "(ter.BDCODTER = aux.BDCODTER) LEFT OUTER JOIN VW_INT_SPEDPISCOFINS_REF sped ON (sped.BDCODEMP = aux.BDCODEMP) "
      "LEFT OUTER JOIN OKA_BASE_TCADTIPODEMDOC td ON (aux.bdCODMOV = 5 AND td.BDCODTIPODOC = CAST(aux.BDCODNAT AS "
      "INTEGER)) ORDER BY aux.bdCODMOV, e.bdCNPJEMP, aux.bdCHAVE, aux.bdORDEM, aux.bdCODTPCC";
  Passo("Carregando notas, aguarde...", 50);
  delete FDAOMovEnt;
  FDAOMovEnt = TLancamentoEntradaMGR::CreateMgr(AOwner, false, false, false);
  GravaArquivoMicro(wSQL);
  Abre(FDAOMovEnt, wSQL);
  Passo("", 100);
}

void TSQLRelConfValoresPISCofins::ExecutePlanilha() {
  std::string wUniao;
  auto wJunta = [&](const std::string& prSQL, const char* prComentario) {
    if (prSQL.empty()) return;
    if (!wUniao.empty()) wUniao += std::string(" union all ") + prComentario + " ";
    wUniao += prSQL;
  };
  wJunta(GetSQLEntrada_xlsx(), "");
  wJunta(GetSQLSaida_xlsx(), "");
  wJunta(GetSQLServico_xlsx(0), "/*SER EMITIDO*/");
  wJunta(GetSQLServico_xlsx(1), "/*SER RECEBIDO*/");
  wJunta(GetSQLDemaisDoc_xlsx(1), "/*DEM DOC AQ*/");
  wJunta(GetSQLDemaisDoc_xlsx(0), "/*DEM DOC REC*/");
  wJunta(GetSQLOperacoesImob_xlsx(), "/*OPE IMOB*/");
  wJunta(GetSQLReducaoZ_xlsx(), "/*RED Z*/");
  const std::string wSQL = "select MOVIMENTO.*, SCP.BDCODEMPSCP, " +
                           std::string(Marcado(FSepararSCP) ? "'TRUE'" : "'FALSE'") + " BDSEPARASCP from ( " +
                           wUniao +
                           " ) MOVIMENTO " + JuncaoSCP("MOVIMENTO") +
                           " ORDER BY MOVIMENTO.BDCODEMP, MOVIMENTO.BDMOV, MOVIMENTO.BDDATA, MOVIMENTO.BDCHAVE";
  Passo("Carregando notas, aguarde...", 50);
  // A new incoming manager holds the model's single dataset.
  delete FDAOMovEnt;
  FDAOMovEnt = TLancamentoEntradaMGR::CreateMgr(AOwner, false, false, false);
  std::unique_ptr<TSQLMGR> wSQLMgr(TSQLMGR::CreateMgr(AOwner));
  const std::string wBloco = GetSQLTabelaTempParticipante();
  if (!wBloco.empty()) {
    const std::string wErro = wSQLMgr->Executa_Script(std::vector<std::string>{wBloco});
    if (!wErro.empty()) throw Exception("Não foi possível ler os participantes do período: " + wErro);
  }
  GravaArquivoMicro(wSQL);
  Abre(FDAOMovEnt, wSQL);
  Passo("", 100);
}

// ---- The run --------------------------------------------------------------------------------

void TSQLRelConfValoresPISCofins::Abre(TDAOFactory* prDao, const std::string& prSQL) {
  prDao->SetCompentencia(FDataIni->GetData_AnoMesBD());
  prDao->CommandText(prSQL);
}

void TSQLRelConfValoresPISCofins::Passo(const std::string& prRotulo, int prProgresso) {
  SaiSeInterrompido("nenhum arquivo gravado.");
  if (!FStatusProgresso) return;
  if (!prRotulo.empty()) FStatusProgresso->setPrimaryStatusLabel(prRotulo);
  if (prProgresso >= 0) FStatusProgresso->setPrimaryStatusProgress(prProgresso);
  FStatusProgresso->ProcessMessages();
}

void TSQLRelConfValoresPISCofins::Execute() {
  TSQLRelConfValores::Execute();
  if (FModeloRel != ttmConferencia) {
    // The kinds each model reads: the cost-centre model incoming notes, services taken and other
    // documents; the spreadsheet every kind.
    const int i = IndiceTipLan();
    const bool wAlgum =
        FModeloRel == ttmConferenciaDetCC
            ? Marcado(FEntrada) || (Marcado(FServico) && i != 1) || Marcado(FDemaisDoc)
            : Marcado(FEntrada) || Marcado(FSaida) || Marcado(FServico) || Marcado(FDemaisDoc) ||
                  Marcado(FOperacoesImobiliarias) || Marcado(FReducaoZ);
    if (!wAlgum)
      throw Exception(FModeloRel == ttmExportacaoXlsx
                          ? "Nenhum tipo de movimento da planilha marcado: marque entradas, saídas, serviços, demais "
                            "documentos, operações imobiliárias ou redução Z."
                          : "Nenhum tipo de movimento do modelo de centros de custo marcado: marque entradas, serviços "
                            "recebidos ou demais documentos.");
  }
  // The reference month the parameter views read is the period's first.
  FDaoTotais->SetCompentencia(FDataIni->GetData_AnoMesBD());
  SetLancamentosTMP();
  const TProgressoRelatorio wProgresso(FStatusProgresso, FOwner, "Carregando notas, aguarde...");
  if (FModeloRel == ttmExportacaoXlsx) {
    ExecutePlanilha();
    return;
  }
  if (FModeloRel == ttmConferenciaDetCC) {
    ExecuteCentroCusto();
    return;
  }
  Passo("Carregando notas de entrada, aguarde...", 100 * 1 / cPassosConferencia);
  Abre(FDAOMovEnt, GetSQLEntrada(ttrMovimento));
  Passo("Carregando notas de saída, aguarde...", 100 * 2 / cPassosConferencia);
  Abre(FDAOMovSai, GetSQLSaida(ttrMovimento));
  Passo("Carregando notas de serviço emitido, aguarde...", 100 * 3 / cPassosConferencia);
  Abre(FDAOMovSerEmit, GetSQLServicoEmit(ttrMovimento));
  Passo("Carregando notas de serviço recebido, aguarde...", 100 * 4 / cPassosConferencia);
  Abre(FDAOMovSerRec, GetSQLServicoRec(ttrMovimento));
  Passo("Carregando notas de demais documentos (aquisição), aguarde...", 100 * 5 / cPassosConferencia);
  Abre(FDAODemaisDocAq, GetSQLDemaisDocAquisicao(ttrMovimento));
  Passo("Carregando notas de demais documentos (receita), aguarde...", 100 * 6 / cPassosConferencia);
  Abre(FDAODemaisDocRec, GetSQLDemaisDocReceita(ttrMovimento));
  Passo("Carregando notas de operações imobiliárias (F200), aguarde...", 100 * 7 / cPassosConferencia);
  Abre(FOperacoesImob, GetSQLOperacoesImob(ttrMovimento));
  Passo("Carregando notas de redução Z, aguarde...", 100 * 8 / cPassosConferencia);
  Abre(FDAOReducaoZ, GetSQLReducaoZ(ttrMovimento));
  FStatusProgresso->setProcessCaption("Carregando totais, aguarde...");
  Passo("", -1);
  GravaCodigosEmpresa();
  RecriaTotais();
  Passo("Carregando totais por CST, aguarde...", 100 * 9 / cPassosConferencia);
  GravaTotaisCST();
  Passo("Carregando totais por CFOP, aguarde...", 100 * 10 / cPassosConferencia);
  GravaTotaisSomenteCFOP();
  Passo("Carregando totais por CFOP e CST, aguarde...", 100 * 11 / cPassosConferencia);
  GravaTotaisCFOP();
  Passo("Carregando totais por natureza de receita, aguarde...", 100 * 12 / cPassosConferencia);
  GravaTotaisNatRec();
  Passo("Carregando totais por natureza de crédito, aguarde...", 100 * 13 / cPassosConferencia);
  GravaTotaisNatCre();
  Passo("Carregando totais por NCM, aguarde...", 100 * 14 / cPassosConferencia);
  GravaTotaisSomenteNCM();
  Passo("Carregando totais por NCM e CST, aguarde...", 100 * 15 / cPassosConferencia);
  GravaTotaisNcmCst();
  Passo("Carregando totais por NCM, CST e Natureza de Receita, aguarde...", 100 * 16 / cPassosConferencia);
  GravaTotaisNcmCstNatRec();
  Passo("Carregando totais por NCM, CST e Natureza de Receita, aguarde...", 100 * 17 / cPassosConferencia);
  GravaTotaisNcmCstNatCre();
  Passo("Carregando totais de redução Z, aguarde...", 100 * 18 / cPassosConferencia);
  for (const auto& [wDao, wSQL] : std::vector<std::pair<TDAOFactory*, std::string>>{
           {FDAODocECF, GetSQLTotaisRedZ()}, {FDAOC425, GetSQLTotaisRedZC425()}}) {
    Abre(wDao, wSQL);
    wDao->SetIndexFieldNamesProperty("BDCODEMP;bddataredz");
  }
  Passo("Finalizando, aguarde...", 100 * 19 / cPassosConferencia);
  Passo("", 100);
}

}  // namespace escrita
