// The data aggregate of one company's EFD ICMS/IPI run.

#include "export/sped_fiscal/uDaoAgregadoSped.h"

#include "core/uUnidadeMedidaDBMGR.h"
#include "export/sped_fiscal/uDAOBlocoK.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace DaoAgregadoSped_ {

// Frees a component and clears the pointer.
template <class T>
void Libera(T*& prObjeto) {
  delete prObjeto;
  prObjeto = nullptr;
}

// The document's month (YYYYMM): its reference, else the month of its entry (or emission) date.
TTextoSQL RefDocumento(bool prSaida) {
  if (prSaida)
    return TTextoSQL("COALESCE(sai.BDREFLAN, EXTRACT(YEAR FROM sai.BDDATAEMISSAO) * 100 "
                     "+ EXTRACT(MONTH FROM sai.BDDATAEMISSAO))");
  return TTextoSQL("COALESCE(ent.BDREFLAN, EXTRACT(YEAR FROM ent.BDDATAENTRADAENT) * 100 "
                   "+ EXTRACT(MONTH FROM ent.BDDATAENTRADAENT))");
}

// The accounts of an item line (direct, then apportionment) as the writers read them; the mode is
// the company's account-code mode ('0' to '3').
void ColunasContas(TTextoSQL& w, bool prSaida, const std::string& prModo) {
  w << ", COALESCE(d1.BDCODTPLA, d5.BDCODTPLA, c5.BDCODTPLA, lanc.BDDEBITO, rat.BDDEBITO) AS BDCREDITO"
       ", COALESCE(ecf.BDANO, ecfr.BDANO, ";
  w << RefDocumento(prSaida) << " / 100) AS BDANOCREDITO"
               ", COALESCE(d1.BDCODPLAPADRAO, d5.BDCODPLAPADRAO, c5.BDCODPLAPADRAO, lanc.BDCODPLAPADRAO, "
               "rat.BDCODPLAPADRAO) AS BDCODPLAPADRAO"
               ", COALESCE(ecf.BDCODTPLAREF, ecfr.BDCODTPLAREF) AS BDCREDITOREF"
               ", COALESCE(ecf.BDCODPLAPADRAOREF, ecfr.BDCODPLAPADRAOREF) AS BDCREDITOPLAPADRAOREF"
               ", COALESCE(pla.BDCTALON, plar.BDCTALON) AS BDCTALON";
  if (prModo == "0")
    w << ", CAST(COALESCE(d1.BDCODTPLA, d5.BDCODTPLA, c5.BDCODTPLA, lanc.BDDEBITO, rat.BDDEBITO) AS VARCHAR(60)) "
         "AS BDCONTACTA";
  else if (prModo == "1")
    w << ", CAST(COALESCE(pla.BDCTALON, plar.BDCTALON) AS VARCHAR(60)) AS BDCONTACTA";
  else if (prModo == "2")
    w << ", CAST(COALESCE(pla.BDAPELIDO, plar.BDAPELIDO) AS VARCHAR(60)) AS BDCONTACTA";
  else
    w << ", CAST(COALESCE(ecfp.BDCTALON, ecfpr.BDCTALON) AS VARCHAR(60)) AS BDCONTACTA";
}

// The posting of each item line: the smallest link of the item to a posting of its nature that has a
// debit account, among the documents of the key range; and the same for its apportionment lines.
void JuncoesContas(TTextoSQL& w, bool prSaida, int prCodEmp, int prChaveMin, int prChaveMax, int prPlanoRef) {
  const TTextoSQL wLigacao = prSaida ? TTextoSQL("TOL_OKA_EMP_TMOVSAI") : TTextoSQL("TOL_OKA_EMP_TMOVENT");
  const TTextoSQL wChaveDoc = prSaida ? TTextoSQL("BDCHAVESAI") : TTextoSQL("BDCHAVEENT");
  const TTextoSQL wRateio = prSaida ? TTextoSQL("TOL_OKA_EMP_TMOVRATSAI") : TTextoSQL("TOL_OKA_EMP_TMOVRATENT");

  w << " LEFT JOIN (SELECT tol.BDCODEMP, tol.";
  w << wChaveDoc << " AS BDCHAVEDOC, tol.BDORDEM, MIN(tol.BDCHAVE) AS BDCHAVELAN FROM ";
  w << wLigacao << " tol JOIN QNAB_EMPRESAS_TLAN l ON (l.BDCODEMP = COALESCE(NULLIF(tol.BDCODEMPNAB, 0), tol.BDCODEMP) "
                   "AND l.BDCHAVE = tol.BDCHAVE) WHERE tol.BDFORMULA LIKE '%NAT%LAN(%)' AND l.BDDEBITO IS NOT NULL "
                   "AND tol.BDCODEMP = ";
  w << prCodEmp << " AND tol." << wChaveDoc << " BETWEEN " << prChaveMin << " AND " << prChaveMax;
  w << " GROUP BY tol.BDCODEMP, tol." << wChaveDoc << ", tol.BDORDEM) vlan ON (vlan.BDCODEMP = it.BDCODEMP "
                                                      "AND vlan.BDCHAVEDOC = it.BDCHAVE AND vlan.BDORDEM = it.BDORDEM)";
  w << " LEFT JOIN QNAB_EMPRESAS_TLAN lanc ON (lanc.BDCHAVE = vlan.BDCHAVELAN AND lanc.BDCODEMP = "
       "(SELECT FIRST 1 COALESCE(NULLIF(t.BDCODEMPNAB, 0), t.BDCODEMP) FROM ";
  w << wLigacao << " t WHERE t.BDCODEMP = vlan.BDCODEMP AND t.BDCHAVE = vlan.BDCHAVELAN))";

  w << " LEFT JOIN (SELECT r.BDCODEMP, r.BDCHAVELAN AS BDCHAVEDOC, r.BDORDEM, MIN(r.BDCHAVE) AS BDCHAVELAN FROM ";
  w << wRateio << " r WHERE r.BDCODEMP = " << prCodEmp << " AND r.BDCHAVELAN BETWEEN " << prChaveMin << " AND "
    << prChaveMax;
  w << " GROUP BY r.BDCODEMP, r.BDCHAVELAN, r.BDORDEM) vrat ON (vrat.BDCODEMP = it.BDCODEMP "
       "AND vrat.BDCHAVEDOC = it.BDCHAVE AND vrat.BDORDEM = it.BDORDEM)";
  w << " LEFT JOIN QNAB_EMPRESAS_TLAN rat ON (rat.BDCHAVE = vrat.BDCHAVELAN AND rat.BDCODEMP = "
       "(SELECT FIRST 1 COALESCE(NULLIF(t.BDCODEMPNAB, 0), t.BDCODEMP) FROM ";
  w << wRateio << " t WHERE t.BDCODEMP = vrat.BDCODEMP AND t.BDCHAVE = vrat.BDCHAVELAN))";

  // The direct account: the chart and account of the D100, D500 or C500 data, else of the posting.
  const TTextoSQL wPlano("COALESCE(d1.BDCODPLAPADRAO, d5.BDCODPLAPADRAO, c5.BDCODPLAPADRAO, lanc.BDCODPLAPADRAO)");
  const TTextoSQL wConta("COALESCE(d1.BDCODTPLA, d5.BDCODTPLA, c5.BDCODTPLA, lanc.BDDEBITO)");
  w << " LEFT JOIN PLANOS_TPLA pla ON (pla.BDCODPLAPADRAO = " << wPlano << " AND pla.BDCODTPLA = " << wConta << ")";
  w << " LEFT JOIN PLANOS_TPLA_ECF ecf ON (ecf.BDCODPLAPADRAO = " << wPlano << " AND ecf.BDCODTPLA = " << wConta;
  w << " AND ecf.BDCODPLAPADRAOREF = " << prPlanoRef
    << " AND ecf.BDCODTPLAREF IS NOT NULL AND ecf.BDANO = (SELECT MAX(x.BDANO) FROM PLANOS_TPLA_ECF x "
       "WHERE x.BDCODPLAPADRAO = ecf.BDCODPLAPADRAO AND x.BDCODTPLA = ecf.BDCODTPLA "
       "AND x.BDCODPLAPADRAOREF = ecf.BDCODPLAPADRAOREF AND x.BDCODTPLAREF IS NOT NULL "
       "AND x.BDANO * 100 + 1 <= ";
  w << RefDocumento(prSaida) << ")";
  // One mapping per account and year: the lowest referential account when there are several.
  w << " AND ecf.BDCODTPLAREF = (SELECT MIN(y.BDCODTPLAREF) FROM PLANOS_TPLA_ECF y WHERE y.BDANO = ecf.BDANO "
       "AND y.BDCODPLAPADRAO = ecf.BDCODPLAPADRAO AND y.BDCODTPLA = ecf.BDCODTPLA "
       "AND y.BDCODPLAPADRAOREF = ecf.BDCODPLAPADRAOREF))";
  w << " LEFT JOIN PLANOS_TPLA_ECF_PADRAO ecfp ON (ecfp.BDCODPLAPADRAOREF = ecf.BDCODPLAPADRAOREF "
       "AND ecfp.BDCODTPLAREF = ecf.BDCODTPLAREF)";
  // The apportionment account, its reference the posting's.
  w << " LEFT JOIN PLANOS_TPLA plar ON (plar.BDCODPLAPADRAO = rat.BDCODPLAPADRAO AND plar.BDCODTPLA = rat.BDDEBITO)";
  w << " LEFT JOIN PLANOS_TPLA_ECF ecfr ON (ecfr.BDCODPLAPADRAO = rat.BDCODPLAPADRAO AND ecfr.BDCODTPLA = rat.BDDEBITO";
  w << " AND ecfr.BDCODPLAPADRAOREF = " << prPlanoRef
    << " AND ecfr.BDCODTPLAREF IS NOT NULL AND ecfr.BDANO = (SELECT MAX(x.BDANO) FROM PLANOS_TPLA_ECF x "
       "WHERE x.BDCODPLAPADRAO = ecfr.BDCODPLAPADRAO AND x.BDCODTPLA = ecfr.BDCODTPLA "
       "AND x.BDCODPLAPADRAOREF = ecfr.BDCODPLAPADRAOREF AND x.BDCODTPLAREF IS NOT NULL "
       "AND x.BDANO * 100 + 1 <= COALESCE(rat.BDREFERENCIA, ";
  w << RefDocumento(prSaida) << "))";
  w << " AND ecfr.BDCODTPLAREF = (SELECT MIN(y.BDCODTPLAREF) FROM PLANOS_TPLA_ECF y WHERE y.BDANO = ecfr.BDANO "
       "AND y.BDCODPLAPADRAO = ecfr.BDCODPLAPADRAO AND y.BDCODTPLA = ecfr.BDCODTPLA "
       "AND y.BDCODPLAPADRAOREF = ecfr.BDCODPLAPADRAOREF))";
  w << " LEFT JOIN PLANOS_TPLA_ECF_PADRAO ecfpr ON (ecfpr.BDCODPLAPADRAOREF = ecfr.BDCODPLAPADRAOREF "
       "AND ecfpr.BDCODTPLAREF = ecfr.BDCODTPLAREF)";
}

}  // namespace DaoAgregadoSped_

using namespace DaoAgregadoSped_;

// ---- holders -------------------------------------------------------------------------------------

bool TDaoPro::Inicializa() {
  TDAOFactory::Inicializa();
  FSource = nullptr;
  return true;
}

bool TDaoPar::Inicializa() {
  TDAOFactory::Inicializa();
  FSource = nullptr;
  return true;
}

bool TDaoLan::Inicializa() {
  TDAOFactory::Inicializa();
  FDAOPro = nullptr;
  FDaoPar = nullptr;
  FDaoVlTran = nullptr;
  FDaoC590 = nullptr;
  FDaoD530Sai = nullptr;
  FDaoD590Ent = nullptr;
  FDAOD600 = nullptr;
  FDAOD610 = nullptr;
  FSource = nullptr;
  return true;
}

// ---- the aggregate -------------------------------------------------------------------------------

TDaoAgregadoSped::TDaoAgregadoSped(TComponent* AOwner, int prFinalidade, int prPeriodoApuracao,
                                   int prMotivoInventario, TDateTime prDataIni, TDateTime prDataFim,
                                   TDateTime prDataInv, int prCodEmp, TContextoExportacaoSped prContexto)
    : TComponent(AOwner),
      FContexto(prContexto),
      FCodEmp(prCodEmp),
      FFinalidade(prFinalidade),
      FPeriodoApuracao(prPeriodoApuracao),
      FMotivoInventario(prMotivoInventario),
      FDataInventario(prDataInv),
      FDataIni(prDataIni),
      FDataFim(prDataFim),
      FListaSQL(new TStringListSQL()) {}

TDaoAgregadoSped::~TDaoAgregadoSped() {
  FConfExpSped = nullptr;
  delete FListaSQL;
  FListaSQL = nullptr;
  SetDestroyDaoLan(true);
}

void TDaoAgregadoSped::SetDAOEmpresa() {
  delete FDAOEmpresa;
  FDAOEmpresa = TEmpresasMGR::CreateMgr(this, false);
  TTextoSQL w("SELECT * FROM SP_CONSULTAEMPRESAS_SIS(");
  w << DateToRef(FDataFim) << "," << FCodEmp << ",null)";
  FDAOEmpresa->CommandText(w.Texto());
  FPerfil = FDAOEmpresa->FN("bdperfilsped").AsInteger();
  FAtividade = FDAOEmpresa->FN("bdatividadesped").AsInteger();
  FconfIpi = FDAOEmpresa->FN("BDCODCONFIPI").AsInteger();
  FGerarC490aPartirDoC425 = FDAOEmpresa->FN("BDGERAC490").AsBoolean();
  FCodPlanoPadrao = FDAOEmpresa->FN("BDCODPLAPADRAO").AsInteger();
  FCodPlanoCC = FDAOEmpresa->FN("BDCODCENTROS").AsInteger();
}

std::string TDaoAgregadoSped::fInconsistenciaEmpresa() const {
  if (FQuantEmp > 1) return "Empresa " + IntToStr(FCodEmp) + " - ";
  return std::string();
}

void TDaoAgregadoSped::SetDestroyDaoLan(bool prFreeTotal) {
  if (prFreeTotal) {
    Libera(FDAOEmpresa);
    Libera(FDAOCidade);
    Libera(FDAOPROREF);
    Libera(FDAOUNIMED);
    Libera(FDaoInfComPesqLan);
  }
  Libera(FDAOLan);
  Libera(FDAOGER);
  Libera(FDAOICMS);
  Libera(FDAOICMSST);
  Libera(FDAOBlocoG);
  Libera(FDAOMRC);
  Libera(FDAOCombustivel);
  Libera(FDAO1400);
  Libera(FDAO1250);
  Libera(FDAO1255);
  Libera(FDAOBlocoK);
  Libera(FDAOD600);
  Libera(FDAOD610);
  Libera(FDaoICMSDifAliq);
  Libera(FDAO1200);
  Libera(FDAO1210);
}

bool TDaoAgregadoSped::GetRegD695() const {
  if (!FConfExpSped || FConfExpSped->IsEmpty()) return false;
  TField* f = FConfExpSped->FindField("BDREGD695");
  return f && f->AsBoolean();
}

int TDaoAgregadoSped::CodEmpEmpresa() const {
  if (FDAOEmpresa && !FDAOEmpresa->IsEmpty()) return FDAOEmpresa->CampoInteiro("BDCODEMP");
  return FCodEmp;
}

TDAOFactory* TDaoAgregadoSped::NovoDAOGER() {
  Libera(FDAOGER);
  FDAOGER = TSQLMGR::CreateMgr(this);
  return FDAOGER;
}

void TDaoAgregadoSped::SetDAOCidade() {
  Libera(FDAOCidade);
  FDAOCidade = TCidadeMGR::CreateMgr(this);
  FDAOCidade->CommandText("select c.*, u.bdsiglauf from tcidade c, tuf u where c.bdcoduf = u.bdcoduf");
}

std::string TDaoAgregadoSped::GetCidadeIBGE(int prcodcid, bool prex) {
  if (prex) return "9999999";
  if (!FDAOCidade) SetDAOCidade();
  if (!FDAOCidade->SearchKey("BDCODCID", {Variant(prcodcid)})) return std::string();
  if (FDAOCidade->CampoTexto("BDSIGLAUF") == "EX") return "9999999";
  if (FDAOCidade->FN("BDCODIBGE").IsNull()) return std::string();
  return std::to_string(FDAOCidade->CampoInteiro("BDCODIBGE"));
}

void TDaoAgregadoSped::SetDaoProRef() {
  Libera(FDAOPROREF);
  Libera(FDAOUNIMED);
  FDAOPROREF = TDAOFactory::Create(this, "dmKVTConsulta", "tbTCADPRO_REF", "TCADPRO_REF", 0, tpTable, "");
  TTextoSQL w("SELECT V.BDCODEMP, V.BDCODPROD, U.BDAPEUNIMED, U.BDDESCUNIMED FROM TCADPRO_VINC V "
              "LEFT OUTER JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = V.BDCODUNIMED WHERE V.BDCODEMP = ");
  w << FCodEmp;
  FDAOPROREF->CommandText(w.Texto());
  FDAOUNIMED = TUnidadeMedidaMGR::CreateMgr(this, false);
  // Every column of the registry, and the abbreviation without blanks around it to look units up by
  // (the writers name a unit so).
  FDAOUNIMED->CommandText("SELECT U.*, TRIM(U.BDAPEUNIMED) AS BDAPEUNIMEDCHAVE FROM TUNIDADEMEDIDA U");
}

std::string TDaoAgregadoSped::GetUnidadeProduto(const std::string& prCodProd) {
  if (!FDAOPROREF) SetDaoProRef();
  if (!FDAOPROREF->SearchKey("BDCODPROD", {Variant(prCodProd)})) return std::string();
  return Trim(FDAOPROREF->CampoTexto("BDAPEUNIMED"));
}

bool TDaoAgregadoSped::LocalizaUnidade(const std::string& prApelido) {
  if (!FDAOUNIMED) SetDaoProRef();
  return FDAOUNIMED->SearchKey("BDAPEUNIMEDCHAVE;BDCODUNIMED", {Variant(prApelido)});
}

void TDaoAgregadoSped::SetDAOLancamentoEntrada() { AbreLancamentos(false); }

void TDaoAgregadoSped::SetDAOLancamentoSaida() {
  SetDestroyDaoLan(false);
  AbreLancamentos(true);
}

void TDaoAgregadoSped::SetDAOLancamentoModelos(bool prSaida, const std::vector<int>& prModelos) {
  AbreLancamentos(prSaida, &prModelos);
}

void TDaoAgregadoSped::AbreLancamentos(bool prSaida, const std::vector<int>* prModelos) {
  Libera(FDAOLan);
  const TTextoSQL wDoc = prSaida ? TTextoSQL("sai") : TTextoSQL("ent");
  const TTextoSQL wData = prSaida ? TTextoSQL("BDDATAEMISSAO") : TTextoSQL("BDDATAENTRADAENT");

  // Documents of the company and period: models whose registers come from elsewhere are left out
  // (a document without a model is read).
  TTextoSQL wFiltro(" WHERE ");
  wFiltro << wDoc << ".BDCODEMP = " << FCodEmp << " AND COALESCE(" << wDoc
          << ".BDMODELO, 0) NOT IN (1, 4, 55, 65, 100, 7, 8, 9, 10, 11, 26, 27, 57, 67, 800, 63";
  if (prSaida) {
    wFiltro << ", 59";
    if (FPerfil == 1 || (FPerfil == 0 && GetRegD695())) wFiltro << ", 21, 22";
  }
  wFiltro << ")";
  if (prModelos && !prModelos->empty()) {
    wFiltro << " AND " << wDoc << ".BDMODELO IN (";
    for (size_t i = 0; i < prModelos->size(); ++i) {
      if (i) wFiltro << ", ";
      wFiltro << (*prModelos)[i];
    }
    wFiltro << ")";
  }
  wFiltro << " AND " << wDoc << "." << wData << " BETWEEN ";
  wFiltro.Data(FDataIni) << " AND ";
  wFiltro.Data(FDataFim);

  // Key range of the period's documents, which bounds the reading of the accounting links.
  int wChaveMin = 0;
  int wChaveMax = 0;
  {
    TSQLMGRDoPool q;
    TTextoSQL w("SELECT MIN(");
    w << wDoc << ".bdCHAVE) AS bdCHAVEMIN, MAX(" << wDoc << ".bdCHAVE) AS bdCHAVEMAX FROM ";
    w << (prSaida ? TTextoSQL("OKA_EMP_TMOVSAI") : TTextoSQL("OKA_EMP_TMOVENT")) << " " << wDoc << wFiltro;
    q->CommandText(w.Texto());
    wChaveMin = q->CampoInteiro("BDCHAVEMIN");
    wChaveMax = q->CampoInteiro("BDCHAVEMAX");
  }

  // The company's account-code mode at the period's start.
  std::string wModo;
  {
    TSQLMGRDoPool q;
    q->SetCompentencia(DateToRef(FDataIni));
    TTextoSQL w("SELECT bdTIPOEXPCONTA FROM VW_INT_SPEDICMS_REF ConfSPED WHERE ConfSPED.bdCODEMP = ");
    w << FCodEmp;
    q->CommandText(w.Texto());
    wModo = q->CampoTexto("BDTIPOEXPCONTA");
  }
  const int wPlanoRef = TDAOFactory::CampoInteiro(FDAOEmpresa, "BDCODPLAPADRAOREF");

  TTextoSQL w("SELECT ");
  // document
  w << wDoc << ".BDCODEMP, " << wDoc << ".BDCHAVE, " << wDoc << ".BDCODTER, " << wDoc << ".BDNUMDOCINI, " << wDoc
    << ".BDDATAEMISSAO, " << wDoc << ".BDESPECIE, " << wDoc << ".BDSERIE, " << wDoc << ".BDSUBSERIE, " << wDoc
    << ".BDNUMDOCFIM, " << wDoc << ".BDMODELO, " << wDoc << ".BDEMITENTE, " << wDoc << ".BDCODSITNF, " << wDoc
    << ".bdreflan, " << wDoc << ".BDCONDPGTO, " << wDoc << ".BDCHAVENFE, " << wDoc << ".BDDESCONTONOTA AS BDDESCONTO, "
    << wDoc << ".bdvalornota AS BDVALORTOTALNOTA, EXTRACT(YEAR FROM " << wDoc << "." << wData << ") AS BDANOEMISSAO, "
    << wDoc << (prSaida ? TTextoSQL(".bddatasaida") : TTextoSQL(".BDDATAENTRADAENT"));
  w << ", mdl.BDMODELOSTR";
  // item line
  w << ", it.BDORDEM, it.BDCODOBS, it.BDCODNAT, it.BDALIQICMS, it.BDALIQST, it.BDBASEICMS, it.BDBASEIPI, "
       "it.BDBASEST, it.BDISENTASICMS, it.BDISENTASIPI, it.BDOUTRASICMS, it.BDOUTRASIPI, it.BDVLRICMS, it.BDVLRIPI, "
       "it.BDVLRST, it.BDIMPEXCLUIDAS, it.BDOUTROSIMP, it.BDREDBCICMS, it.BDVLRCONTAB, it.bdprefixonat";
  if (prSaida)
    w << ", it.BDICMSFRETESAI, it.BDACRECFINSAI, it.BDREGEXPSAI";
  else
    w << ", it.BDTIPOLANENT, it.BDICMSRETENT, it.BDTIPORETENT, it.BDDIFALIQENT, it.bdVALNTRIBST";
  w << ", cst.bdcsticms";
  // withholdings and ST withheld
  w << ", ret.BDVLRPISRET, ret.BDVLRCOFINSRET, ret.BDVLRCSLLRET AS BDVLRCSOCIALRET";
  if (prSaida) w << ", ret.BDVLRIRRFRET AS BDVLRIRRET, ret.BDISSRET, ded.BDRETINSS";
  w << ", st.BDIMPSUBSTITUIDO AS BDIMPSUBSTITUIDORET, st.BDIMPSUBSTITUTO AS BDIMPSUBSTITUTORET";
  // D500
  w << ", d5.BDORDEMINFCOM AS BDORDEMINFCOM_D500, d5.BDCODCTA, d5.BDTIPOASSINANTE, d5.BDVLRSER, d5.BDVLRSERNTRIB, "
       "d5.BDVLRCOBTERC, d5.BDVLROUTDESP AS BDVLROUTDESP_D500, d5.BDVLRPIS AS BDVLRPIS_D500, "
       "d5.BDVLRCOFINS AS BDVLRCOFINS_D500";
  // C500
  w << ", c5.BDCODTENSAO, c5.BDORDEMINFCOM AS BDORDEMINFCOM_C500, c5.BDORDEMCONS, c5.BDVLRCONSFOR, c5.BDVLRCOBTER, "
       "c5.BDVLRDESPACE, c5.BDVLRPIS AS BDVLRPIS_C500, c5.BDVLRCOFINS AS BDVLRCOFINS_C500, c5.BDTIPOLIGACAO, "
       "c5.BDMODELO AS BDMODELO_C500, c5.BDSERIE AS BDSERIE_C500, c5.BDNUMDOC, c5.BDCHAVENFE AS BDCHAVENFE_C500, "
       "c5.BDENERGIAINJETADA, c5.BDDEDUCOES, c5.BDPERIODO, cons.bdcodcons, c5.BDCODINDDEST AS BDIND_DEST, "
       "c5.BDCODFINDOCE AS BDFIN_DOCe, cidc5.BDCODIBGE AS BDCOD_MUN_DEST";
  // C100
  w << ", frete.BDCODIGO AS BDINDFRETE, c1.BDVLRFRETE, c1.BDVLRSEGURO, c1.BDVLROUTDESP AS BDVLROUTDESP_C100, "
       "c1.BDVLRTOTPIS, c1.BDVLRTOTCOFINS, c1.BDVLRTOTPISST, c1.BDVLRTOTCOFINSST, c1.BDVLRABATNT, "
       "COALESCE(c1.BDVLR_FCP_UF_DEST, 0) AS BDVLR_FCP_UF_DEST_C100, "
       "COALESCE(c1.BDVLRICMS_UF_DEST, 0) AS BDVLRICMS_UF_DEST_C100, "
       "COALESCE(c1.BDVLRICMS_UF_REM, 0) AS BDVLRICMS_UF_REM_C100";
  // The note totals of a consumer sales note (exits of model 02).
  if (prSaida)
    w << ", c3.BDCODCTA AS bdcodcta_C300, c3.BDVLRTOTPIS AS bdvlrtotpis_C300, "
         "c3.BDVLRTOTCOFINS AS bdvlrtotcofins_C300";
  // D100 (exits: a city without IBGE code falls back to the cities of the document's first cargo row)
  w << ", d1.BDCODCTA AS BDCODCTA_D100, d1.BDTIPOCTE AS BDTIPOCTE_D100, d1.BDCHAVECTEREF AS BDCHAVECTEREF_D100, "
       "d1.BDINDFRETE AS BDINDFRETE_D100, d1.BDCIDORIGEM, d1.BDCIDDEST";
  if (prSaida)
    w << ", COALESCE(cidori.BDCODIBGE, (SELECT FIRST 1 cc.BDCODIBGE FROM OKA_EMP_TD160CARGATRANS g "
         "JOIN TCIDADE cc ON (cc.BDCODCID = g.BDCODCIDREMETENTE) WHERE g.BDCODEMP = sai.BDCODEMP "
         "AND g.BDCHAVE = sai.BDCHAVE ORDER BY g.BDORDEMCARTRANS)) AS BDCIDORIGEMIBGE"
         ", COALESCE(ciddes.BDCODIBGE, (SELECT FIRST 1 cc.BDCODIBGE FROM OKA_EMP_TD160CARGATRANS g "
         "JOIN TCIDADE cc ON (cc.BDCODCID = g.BDCODCIDDESTINATARIO) WHERE g.BDCODEMP = sai.BDCODEMP "
         "AND g.BDCHAVE = sai.BDCHAVE ORDER BY g.BDORDEMCARTRANS)) AS BDCIDORIGEMDEST";
  else
    w << ", cidori.BDCODIBGE AS BDCIDORIGEMIBGE, ciddes.BDCODIBGE AS BDCIDORIGEMDEST";
  w << ", COALESCE(d1.BDVLR_FCP_UF_DEST, 0) AS BDVLR_FCP_UF_DEST_D100, "
       "COALESCE(d1.BDVLRICMS_UF_DEST, 0) AS BDVLRICMS_UF_DEST_D100, "
       "COALESCE(d1.BDVLRICMS_UF_REM, 0) AS BDVLRICMS_UF_REM_D100";
  if (prSaida) w << ", d1.BDCHAVECTE AS BDCHAVECTE_D100";
  w << ", d1.BDORDEMINFCOM AS BDORDEMINFCOM_D100";
  // complementary information
  w << ", infconc500.BDCODINFCOM AS bdcodinfcom_c500, infcond500.BDCODINFCOM AS bdcodinfcom_d500, "
       "infconD100.BDCODINFCOM AS bdcodinfcom_d100";
  // exits: transport volumes (the carrier's CNPJ as BDCGCTER_VLTRAN beside the participant's)
  if (prSaida)
    w << ", vt.BDCODTER AS BDCODTER_VLTRAN, vt.BDCODUF, vt.BDQTDVOLTRAN, vt.BDPESOBRUTO, vt.BDPESOLIQUIDO, "
         "vt.BDPLACAID, ufvt.bdsiglauf, tervt.BDCGCTER AS BDCGCTER_VLTRAN";
  // participant and its code for the company
  w << ", ter.bdcgcter, ter.bdieter, TerEmp.bdcodigoarquivo";
  ColunasContas(w, prSaida, wModo);

  // sources
  if (prSaida)
    w << " FROM OKA_EMP_TMOVSAI sai LEFT JOIN OKA_EMP_TMOVSAIITENS it ON (it.BDCODEMP = sai.BDCODEMP "
         "AND it.BDCHAVE = sai.BDCHAVE)";
  else
    w << " FROM OKA_EMP_TMOVENT ent JOIN OKA_EMP_TMOVENTITENS it ON (it.BDCODEMP = ent.BDCODEMP "
         "AND it.BDCHAVE = ent.BDCHAVE)";
  if (EhSegregacao(FContexto))
    w << " JOIN TMP_CHAVE_SEGREG_CFOP seg ON (seg.BDCODEMP = " << wDoc << ".BDCODEMP AND seg.BDCHAVE = " << wDoc
      << ".BDCHAVE)";
  w << " LEFT JOIN OKA_BASE_TTABMODELOLAN mdl ON (mdl.BDMODELO = " << wDoc << ".BDMODELO)";
  w << " LEFT JOIN oka_base_ttabcsticms cst ON (cst.BDCODCSTICMS = it.BDCODCSTICMS)";
  if (prSaida) {
    w << " LEFT JOIN oka_emp_tmovsairet ret ON (ret.BDCODEMP = sai.BDCODEMP AND ret.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN oka_emp_tmovsaided ded ON (ded.BDCODEMP = sai.BDCODEMP AND ded.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN OKA_EMP_TMOVSAIIMPRETSP st ON (st.BDCODEMP = sai.BDCODEMP AND st.BDCHAVE = sai.BDCHAVE "
         "AND st.BDORDEM = it.BDORDEM)";
    w << " LEFT JOIN oka_emp_td500sai d5 ON (d5.BDCODEMP = sai.BDCODEMP AND d5.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN oka_emp_tC500sai c5 ON (c5.BDCODEMP = sai.BDCODEMP AND c5.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN oka_emp_tc100sai c1 ON (c1.BDCODEMP = sai.BDCODEMP AND c1.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN oka_emp_tc300350sai c3 ON (c3.BDCODEMP = sai.BDCODEMP AND c3.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN oka_emp_td100sai d1 ON (d1.BDCODEMP = sai.BDCODEMP AND d1.BDCHAVE = sai.BDCHAVE)";
  } else {
    w << " LEFT JOIN oka_emp_tmoventret ret ON (ret.BDCODEMP = ent.BDCODEMP AND ret.BDCHAVE = ent.BDCHAVE)";
    // One row per item line: the ST withheld of the line.
    w << " LEFT JOIN OKA_EMP_TMOVENTIMPRETSP st ON (st.BDCODEMP = ent.BDCODEMP AND st.BDCHAVE = ent.BDCHAVE "
         "AND st.BDORDEM = it.BDORDEM)";
    w << " LEFT JOIN oka_emp_td500ent d5 ON (d5.BDCODEMP = ent.BDCODEMP AND d5.BDCHAVE = ent.BDCHAVE)";
    w << " LEFT JOIN oka_emp_tC500ent c5 ON (c5.BDCODEMP = ent.BDCODEMP AND c5.BDCHAVE = ent.BDCHAVE)";
    w << " LEFT JOIN oka_emp_tc100ent c1 ON (c1.BDCODEMP = ent.BDCODEMP AND c1.BDCHAVE = ent.BDCHAVE)";
    w << " LEFT JOIN oka_emp_td100ent d1 ON (d1.BDCODEMP = ent.BDCODEMP AND d1.BDCHAVE = ent.BDCHAVE)";
  }
  w << " LEFT JOIN OKA_BASE_TTABCODCONS cons ON (cons.BDORDEMCONS = c5.BDORDEMCONS)";
  w << " LEFT JOIN TCIDADE cidc5 ON (cidc5.BDCODCID = c5.BDCODCIDDEST)";
  w << " LEFT JOIN OKA_BASE_TTABINFRETE frete ON (frete.BDORDEMFRETE = c1.BDINDFRETE)";
  w << " LEFT JOIN TCIDADE cidori ON (cidori.BDCODCID = d1.BDCIDORIGEM)";
  w << " LEFT JOIN TCIDADE ciddes ON (ciddes.BDCODCID = d1.BDCIDDEST)";
  w << " LEFT JOIN OKA_BASE_TCADINFCOM infconc500 ON (infconc500.BDORDEMINFCOM = c5.BDORDEMINFCOM)";
  w << " LEFT JOIN OKA_BASE_TCADINFCOM infcond500 ON (infcond500.BDORDEMINFCOM = d5.BDORDEMINFCOM)";
  w << " LEFT JOIN OKA_BASE_TCADINFCOM infconD100 ON (infconD100.BDORDEMINFCOM = d1.BDORDEMINFCOM)";
  if (prSaida) {
    w << " LEFT JOIN OKA_EMP_TMOVSAIVLTRAN vt ON (vt.BDCODEMP = sai.BDCODEMP AND vt.BDCHAVE = sai.BDCHAVE)";
    w << " LEFT JOIN TUF ufvt ON (ufvt.BDCODUF = vt.BDCODUF)";
    w << " LEFT JOIN VW_TTERCEIRO_SIMPLES tervt ON (tervt.BDCODTER = vt.BDCODTER)";
  }
  w << " LEFT JOIN VW_TTERCEIRO_SIMPLES ter ON (ter.BDCODTER = " << wDoc << ".BDCODTER)";
  JuncoesContas(w, prSaida, FCodEmp, wChaveMin, wChaveMax, wPlanoRef);
  w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmp, DateToRef(FDataIni), prSaida ? "sai" : "ent");
  w << wFiltro;
  w << " ORDER BY " << wDoc << ".BDCODEMP, " << wDoc << ".BDCHAVE, it.BDORDEM";

  FListaSQL->Clear();
  FListaSQL->Add(w.Texto());
  FSQL = w.Texto();
  FDAOLan = TDAOFactory::CriaDAO<TDaoLan>(this, "dmYKEmpresaConsulta",
                                          prSaida ? "tbMovimentoSaida" : "tbMovimentoEntrada",
                                          prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT", 0, tpTable, "");
  FDAOLan->CommandText(FListaSQL->GetSQL());
}

void TDaoAgregadoSped::SetDaoBlocoK() {
  if (!FDAOBlocoK) FDAOBlocoK = new TDAOBlocoK(this);
  FDAOBlocoK->SetCODEMP(FCodEmp);
  FDAOBlocoK->SetDataIni(FDataIni);
  FDAOBlocoK->SetDataFin(FDataFim);
  FDAOBlocoK->Carrega();
}

}  // namespace escrita
