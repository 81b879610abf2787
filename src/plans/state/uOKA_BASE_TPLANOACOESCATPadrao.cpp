// The action rows of the state adjustment-code plans and the engine: set-up, columns, loading of
// a plan's actions and links and of its product and participant lists, and the four kinds.

#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

#include "entries/headers/NaturezaOperacao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/state/uOKA_BASE_TCOMPLEMENTOAJUSTESCDBMGR.h"

namespace escrita {

// Column references of the action and link datasets (filled by the matching).
struct TOKA_BASE_TPLANOACOESCATPadrao::TReferencias {
  TField *CODPLACATAcao = nullptr, *ChaveAcao = nullptr, *MODELOAcao = nullptr, *TERPJPF = nullptr,
         *CODUFEMP = nullptr, *ESPECIE = nullptr, *SERIE = nullptr, *CODUFMOV = nullptr, *MOVIMENTO = nullptr,
         *CODMOTDES = nullptr, *ALIQICMS = nullptr, *CodProdAcao = nullptr, *CODNCM = nullptr, *CodTIPI = nullptr,
         *SUBCODAJUC197 = nullptr;
  TField *CODPLACATVinc = nullptr, *ChaveVinc = nullptr, *CodCST = nullptr, *CodNat = nullptr, *CodProd = nullptr,
         *NCMProd = nullptr, *CodTer = nullptr, *FiltraCODCST = nullptr, *FiltraCODNAT = nullptr,
         *FiltraCODPROD = nullptr, *FiltraNCMPROD = nullptr, *FiltraCODTER = nullptr;
  bool CodTerDoVinculo = false;
};

TOKA_BASE_TPLANOACOESCATPadrao::TOKA_BASE_TPLANOACOESCATPadrao(TComponent* prOwner, const std::string& prDataModule,
                                                               const std::string& prDataSet,
                                                               const std::string& prTable, int prTipoBanco,
                                                               TTypePost prTypePost, const std::string& prOrderField)
    : TDAOFactory(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField) {}

TOKA_BASE_TPLANOACOESCATPadrao::~TOKA_BASE_TPLANOACOESCATPadrao() {
  delete FDaoProdutoFiltro;
  delete FDaoProdutoCalculo;
  delete FDaoParticipanteFiltro;
  delete FDAONatOpe;
}

// ---- columns ------------------------------------------------------------------------------------

TField* TOKA_BASE_TPLANOACOESCATPadrao::Coluna(const std::string& prCampo) {
  return !prCampo.empty() && Active() ? FindField(prCampo) : nullptr;
}

int TOKA_BASE_TPLANOACOESCATPadrao::LeInteiro(const char* prCampo, int& prCache) {
  if (TField* f = Coluna(prCampo)) prCache = f->AsInteger();
  return prCache;
}
void TOKA_BASE_TPLANOACOESCATPadrao::EscreveInteiro(const char* prCampo, int& prCache, int prValor) {
  prCache = prValor;
  if (TField* f = Coluna(prCampo)) f->SetAsInteger(prValor);
}

int TOKA_BASE_TPLANOACOESCATPadrao::GetCODPLACAT() {
  if (TField* f = Coluna(FFieldCodPlaCat)) FCODPLACAT = f->AsInteger();
  return FCODPLACAT;
}
void TOKA_BASE_TPLANOACOESCATPadrao::SetCODPLACAT(int prValor) {
  FCODPLACAT = prValor;
  if (TField* f = Coluna(FFieldCodPlaCat)) f->SetAsInteger(prValor);
}
int TOKA_BASE_TPLANOACOESCATPadrao::GetCHAVE() { return LeInteiro("BDCHAVE", FCHAVE); }
void TOKA_BASE_TPLANOACOESCATPadrao::SetCHAVE(int prValor) { EscreveInteiro("BDCHAVE", FCHAVE, prValor); }
int TOKA_BASE_TPLANOACOESCATPadrao::GetMODELO() { return LeInteiro("BDMODELO", FMODELO); }
void TOKA_BASE_TPLANOACOESCATPadrao::SetMODELO(int prValor) { EscreveInteiro("BDMODELO", FMODELO, prValor); }
int TOKA_BASE_TPLANOACOESCATPadrao::GetMOVIMENTO() { return LeInteiro("BDMOVIMENTO", FMOVIMENTO); }
void TOKA_BASE_TPLANOACOESCATPadrao::SetMOVIMENTO(int prValor) { EscreveInteiro("BDMOVIMENTO", FMOVIMENTO, prValor); }
int TOKA_BASE_TPLANOACOESCATPadrao::GetCODOBSC195() { return LeInteiro("BDCODOBSC195", FCODOBSC195); }
void TOKA_BASE_TPLANOACOESCATPadrao::SetCODOBSC195(int prValor) { EscreveInteiro("BDCODOBSC195", FCODOBSC195, prValor); }
int TOKA_BASE_TPLANOACOESCATPadrao::GetCODAJUC197() { return LeInteiro("BDCODAJUC197", FCODAJUC197); }
void TOKA_BASE_TPLANOACOESCATPadrao::SetCODAJUC197(int prValor) { EscreveInteiro("BDCODAJUC197", FCODAJUC197, prValor); }
int TOKA_BASE_TPLANOACOESCATPadrao::GetLANCAREM() {
  if (EhSEFSC() || EhAjuste() || !Coluna("BDLANCAREM")) return FLANCAREM = 0;
  return LeInteiro("BDLANCAREM", FLANCAREM);
}
void TOKA_BASE_TPLANOACOESCATPadrao::SetLANCAREM(int prValor) { EscreveInteiro("BDLANCAREM", FLANCAREM, prValor); }
int TOKA_BASE_TPLANOACOESCATPadrao::GetTIPCALC() {
  if (EhSEFSC() || EhAjuste() || !Coluna("BDTIPCALC")) return FTIPCALC = 0;
  return LeInteiro("BDTIPCALC", FTIPCALC);
}
void TOKA_BASE_TPLANOACOESCATPadrao::SetTIPCALC(int prValor) { EscreveInteiro("BDTIPCALC", FTIPCALC, prValor); }

bool TOKA_BASE_TPLANOACOESCATPadrao::GetSUM(const std::string& prValor) {
  TField* f = Coluna("BDSUM" + prValor);
  return f && FlagPlanoCAT(f->AsString());
}
bool TOKA_BASE_TPLANOACOESCATPadrao::GetDEC(const std::string& prValor) {
  TField* f = Coluna("BDDEC" + prValor);
  return f && FlagPlanoCAT(f->AsString());
}
void TOKA_BASE_TPLANOACOESCATPadrao::SetSUM(const std::string& prValor, bool prFlag) {
  FieldByName("BDSUM" + prValor).SetAsString(TextoFlagPlanoCAT(prFlag));
}
void TOKA_BASE_TPLANOACOESCATPadrao::SetDEC(const std::string& prValor, bool prFlag) {
  FieldByName("BDDEC" + prValor).SetAsString(TextoFlagPlanoCAT(prFlag));
}

// ---- set-up -------------------------------------------------------------------------------------

bool TOKA_BASE_TPLANOACOESCATPadrao::Inicializa() {
  FAliqICMSProd = Currency();
  FChaveMovimento = 0;
  FForcaPorProdutos = false;
  FPercentual = Currency();
  FCalculaSubAjuste = false;
  FDescPlano.clear();
  FTabelaPlano.clear();
  FTabelaAcoes.clear();
  FTabelaAcoesVinc.clear();
  FFieldCodPlaCat.clear();
  FTipoLancamento = FTipoLancamentoAutomatico = 0;
  FDeveImportarC197 = true;
  FDAOObservacao = nullptr;
  FORDEMOBS = FORDEMOUTOBR = 0;
  TDAOFactory::Inicializa();
  delete FDAONatOpe;
  FDAONatOpe = nullptr;
  FDAOAcoesExistentes = nullptr;
  FDAOVinc = nullptr;
  delete FDaoProdutoFiltro;
  delete FDaoProdutoCalculo;
  delete FDaoParticipanteFiltro;
  FDaoProdutoFiltro = FDaoProdutoCalculo = FDaoParticipanteFiltro = nullptr;
  FTipoTrocaLancTroca = tltAmbos;
  FChaveMin = FChaveMax = FUltimaChave = 0;
  FCodigoPlanoPadrao = -1;
  FUltimoValorDifAliq = Currency();
  FWhereSql = TTextoSQL();
  EsqueceReferencias();
  return true;
}

void TOKA_BASE_TPLANOACOESCATPadrao::DefineKind(const char* prDesc, const char* prPlano, const char* prAcoes,
                                                const char* prVinc, const char* prCampo, int prTipo,
                                                int prTipoAuto) {
  FDescPlano = prDesc;
  FTabelaPlano = prPlano;
  FTabelaAcoes = prAcoes;
  FTabelaAcoesVinc = prVinc;
  FFieldCodPlaCat = prCampo;
  FTipoLancamento = prTipo;
  FTipoLancamentoAutomatico = prTipoAuto;
}

void TOKA_BASE_TPLANOACOESCATPadrao::EsqueceReferencias() { FRef.reset(); }

int TOKA_BASE_TPLANOACOESCATPadrao::GetCodigoPlanoPadrao() {
  if (FCodigoPlanoPadrao >= 0) return FCodigoPlanoPadrao;
  TTextoSQL w("SELECT FIRST 1 ");
  w.Identificador(FFieldCodPlaCat) << " FROM ";
  w.Identificador(FTabelaPlano) << " WHERE UPPER(BDPLANODEFAULT) = 'TRUE' ORDER BY 1";
  TSQLMGR* m = getSQLMgr_do_Pool();
  try {
    m->CommandText(w.Texto());
    FCodigoPlanoPadrao = m->IsEmpty() ? 0 : m->Fields(0).AsInteger();
    devolveSQLMgr_Pool(m);
  } catch (...) {
    devolveSQLMgr_Pool(m);
    throw;
  }
  return FCodigoPlanoPadrao;
}

std::string TOKA_BASE_TPLANOACOESCATPadrao::GetDESCCOMPL197(TOKA_BASE_TPLANOACOESCATPadrao* /*prDAOAcoesExistentes*/,
                                                            bool /*prConsulta*/) {
  return "itens.bdPREFIXONAT";
}

// ---- loading ------------------------------------------------------------------------------------

namespace uOKA_BASE_TPLANOACOESCATPadrao_ {

bool EntradaImportacao(const std::string& n) {
  return n == "TImportacaoItemLancamentoEntrada" || n == "TImportacaoMovProEnt" || n == "TImportacaoC190ENT";
}
bool SaidaImportacao(const std::string& n) {
  return n == "TImportacaoItemLancamentoSaida" || n == "TImportacaoMovProSai" || n == "TImportacaoC190SAI";
}

// One indicator of the action query: the sum of BDCHAVE over the links with the column set.
void Indicador(TTextoSQL& w, bool prTem, TTextoSQL::TTrecho prNome) {
  if (prTem)
    w << ", COALESCE(QV." << prNome << ", 0) AS " << prNome;
  else
    w << ", 0 AS " << prNome;
}

}  // namespace uOKA_BASE_TPLANOACOESCATPadrao_
using namespace uOKA_BASE_TPLANOACOESCATPadrao_;

void TOKA_BASE_TPLANOACOESCATPadrao::CarregaDAOAcoesExistentes(int prCodPlaCAT, int /*prCodEmp*/,
                                                               const std::string& prClassName,
                                                               const TTextoSQL& prWhere) {
  if (!FDAONatOpe) FDAONatOpe = TNaturezaOperacaoMGR::CreateMGR(nullptr, false);
  TOKA_BASE_TPLANOACOESCATPadrao* a = FDAOAcoesExistentes ? FDAOAcoesExistentes : this;
  const bool wSEFSC = EhSEFSC(), wAjuste = EhAjuste(), wC177 = EhC177();
  const bool wProd = wSEFSC || wAjuste;
  const std::string& c = FFieldCodPlaCat;

  // Filter of both queries (a plan without actions gives no row: the header's row joined to no
  // action would match every line).
  TTextoSQL wFiltro(" WHERE A.BDCHAVE IS NOT NULL");
  auto CampoPlanoA = [&wFiltro, &c]() {
    wFiltro << "A.";
    wFiltro.Identificador(c);
  };
  if (EntradaImportacao(prClassName) || SaidaImportacao(prClassName)) {
    wFiltro << " AND ";
    CampoPlanoA();
    wFiltro << " = " << prCodPlaCAT << " AND A.BDMOVIMENTO IN (0, ";
    wFiltro << (EntradaImportacao(prClassName) ? 1 : 2) << ")";
  } else if (prCodPlaCAT > 0) {
    wFiltro << " AND ";
    CampoPlanoA();
    wFiltro << " = " << prCodPlaCAT;
  }
  if (!Trim(prWhere.Texto()).empty()) wFiltro << prWhere;

  // Actions.
  TTextoSQL w("SELECT P.*, A.*");
  if (!wC177) {
    w << ", O.BDNOMEOBS, AJU.BDCODAJUPAD, AJU.BDDESCAJU";
    if (wAjuste) w << ", SUBAJU.BDCODAJUPAD AS BDCODAJUPAD_SUBAJU, SUBAJU.BDDESCAJU AS BDDESCAJU_SUBAJU";
  }
  Indicador(w, true, "bdQTDEVINCCFOP");
  Indicador(w, true, "bdQTDEVINCCST");
  Indicador(w, wProd, "bdQTDEVINCPROD");
  Indicador(w, wProd, "bdQTDEVINCNCM");
  Indicador(w, wAjuste, "bdQTDEVINCTER");
  if (wSEFSC) {
    if (Owner() && Owner()->ClassNameIs("TfrFiltroPlanoSEFSC")) {
      w << ", CASE WHEN EXISTS(SELECT 1 FROM OKA_BASE_TPLANOACOESSEFSC A2 WHERE A2.BDCODPLASEFSC = A.BDCODPLASEFSC"
           " AND A2.BDCHAVE <> A.BDCHAVE AND A2.BDCODOBSC195 IS NOT DISTINCT FROM A.BDCODOBSC195"
           " AND A2.BDCODAJUC197 IS NOT DISTINCT FROM A.BDCODAJUC197"
           " AND A2.BDALIQICMS IS DISTINCT FROM A.BDALIQICMS) THEN 'TRUE' ELSE 'FALSE' END AS FORCAPORPRODUTOS";
    } else {
      w << ", CAST('FALSE' AS VARCHAR(5)) AS FORCAPORPRODUTOS";
    }
  }
  w << " FROM ";
  w.Identificador(FTabelaPlano) << " P LEFT OUTER JOIN ";
  w.Identificador(FTabelaAcoes) << " A ON (A.";
  w.Identificador(c) << " = P.";
  w.Identificador(c) << ")";
  if (!wC177) {
    w << " LEFT OUTER JOIN OKA_BASE_TOBSERVACAO O ON (O.BDCODOBS = A.BDCODOBSC195)"
         " LEFT OUTER JOIN OKA_BASE_TTABCODAJU AJU ON (AJU.BDCODAJU = A.BDCODAJUC197)";
    if (wAjuste) w << " LEFT OUTER JOIN OKA_BASE_TTABCODAJU SUBAJU ON (SUBAJU.BDCODAJU = A.BDSUBCODAJUC197)";
  }
  w << " LEFT OUTER JOIN (SELECT V.";
  w.Identificador(c) << " AS BDPLANOQV, V.BDCHAVE AS BDCHAVEQV"
                        ", SUM(CASE WHEN V.BDCODNAT IS NOT NULL THEN V.BDCHAVE ELSE 0 END) AS bdQTDEVINCCFOP"
                        ", SUM(CASE WHEN V.BDCODCST IS NOT NULL THEN V.BDCHAVE ELSE 0 END) AS bdQTDEVINCCST";
  if (wProd)
    w << ", SUM(CASE WHEN V.BDCODPROD IS NOT NULL THEN V.BDCHAVE ELSE 0 END) AS bdQTDEVINCPROD"
         ", SUM(CASE WHEN V.BDNCMPROD IS NOT NULL THEN V.BDCHAVE ELSE 0 END) AS bdQTDEVINCNCM";
  if (wAjuste) w << ", SUM(CASE WHEN V.BDCODTER IS NOT NULL THEN V.BDCHAVE ELSE 0 END) AS bdQTDEVINCTER";
  w << " FROM ";
  w.Identificador(FTabelaAcoesVinc) << " V GROUP BY 1, 2) QV ON (QV.BDPLANOQV = A.";
  w.Identificador(c) << " AND QV.BDCHAVEQV = A.BDCHAVE)";
  w << wFiltro << " ORDER BY A.";
  w.Identificador(c) << ", A.BDCHAVE";
  if (EhCATSP()) w << ", A.bdtipcalc";
  a->CommandText(w.Texto());

  // Links.
  if (TOKA_BASE_TVINCPLANOCATPadrao* v = a->DAOVinc()) {
    TTextoSQL l("SELECT V.*, CASE WHEN F.SNAT > 0 THEN 'TRUE' ELSE 'FALSE' END AS bdFiltraCODNAT"
                ", CASE WHEN F.SCST > 0 THEN 'TRUE' ELSE 'FALSE' END AS bdFiltraCODCST");
    if (wProd)
      l << ", CASE WHEN F.SPROD > 0 THEN 'TRUE' ELSE 'FALSE' END AS bdFiltraCODPROD"
           ", CASE WHEN F.SNCM > 0 THEN 'TRUE' ELSE 'FALSE' END AS BDFILTRACODNCM";
    if (wAjuste) l << ", CASE WHEN F.STER > 0 THEN 'TRUE' ELSE 'FALSE' END AS BDFILTRACODTER";
    l << " FROM ";
    l.Identificador(FTabelaAcoesVinc) << " V INNER JOIN ";
    l.Identificador(FTabelaAcoes) << " A ON (A.";
    l.Identificador(c) << " = V.";
    l.Identificador(c) << " AND A.BDCHAVE = V.BDCHAVE) INNER JOIN (SELECT G.";
    l.Identificador(c) << " AS BDPLANOF, G.BDCHAVE AS BDCHAVEF, SUM(COALESCE(G.BDCODNAT, 0)) AS SNAT"
                          ", SUM(COALESCE(G.BDCODCST, 0)) AS SCST";
    if (wProd) l << ", SUM(COALESCE(G.BDCODPROD, 0)) AS SPROD, SUM(COALESCE(G.BDNCMPROD, 0)) AS SNCM";
    if (wAjuste) l << ", SUM(COALESCE(G.BDCODTER, 0)) AS STER";
    l << " FROM ";
    l.Identificador(FTabelaAcoesVinc) << " G GROUP BY 1, 2) F ON (F.BDPLANOF = V.";
    l.Identificador(c) << " AND F.BDCHAVEF = V.BDCHAVE)";
    l << wFiltro << " ORDER BY V.";
    l.Identificador(c) << ", V.BDCHAVE, V.BDORDEM";
    v->CommandText(l.Texto());
  }
  FCODPLACAT = prCodPlaCAT;  // the plan of the lists (the engine's own row is not touched)
  a->EsqueceReferencias();
  EsqueceReferencias();
  a->First();
}

void TOKA_BASE_TPLANOACOESCATPadrao::CarregaDaoParticipante() {
  if (!EhAjuste() || FDaoParticipanteFiltro) return;
  auto* m = TSQLMGR::CreateMgr(nullptr);
  TTextoSQL w(
      "SELECT DISTINCT V.BDCODTER, COALESCE(R.BDCGCTER, T.BDCGCTER) AS BDCGCTER,"
      " UPPER(COALESCE(R.BDNOMETER, T.BDNOMETER)) AS BDNOMETER FROM ");
  w.Identificador(FTabelaAcoesVinc) << " V INNER JOIN TTERCEIRO T ON (T.BDCODTER = V.BDCODTER)"
                                       " LEFT OUTER JOIN TTERCEIRO_REF R ON (R.BDCODTER = T.BDCODTER AND R.BDREFEMP ="
                                       " (SELECT MAX(R2.BDREFEMP) FROM TTERCEIRO_REF R2 WHERE R2.BDCODTER = T.BDCODTER))"
                                       " WHERE V.";
  w.Identificador(FFieldCodPlaCat) << " = " << FCODPLACAT << " AND V.BDCODTER IS NOT NULL";
  try {
    m->CommandText(w.Texto());
  } catch (...) {
    delete m;
    throw;
  }
  FDaoParticipanteFiltro = m;
}

void TOKA_BASE_TPLANOACOESCATPadrao::CarregaDaoProdutos(bool prFiltro) {
  if (!(EhSEFSC() || EhAjuste())) return;
  if (prFiltro ? FDaoProdutoFiltro : FDaoProdutoCalculo) return;
  // Descriptive columns of a product: own code, supplier's code, CNPJ/CPF and name of the supplier
  // at its latest reference, search description and EAN.
  TTextoSQL wDesc(
      "UPPER(VINC.BDCODSAIDA) AS BDCODSAIDA, UPPER(PART.BDCODENTRADA) AS BDCODENTRADA,"
      " COALESCE(R.BDCGCTER, T.BDCGCTER) AS BDCGCTER, UPPER(COALESCE(R.BDNOMETER, T.BDNOMETER)) AS BDNOMETER, UPPER(PART.BDDESCPRODBUSCA) AS BDDESCPRODBUSCA, PRO.BDCODIGOEAN");
  TTextoSQL wJoins(
      " LEFT OUTER JOIN TCADPRO PRO ON (PRO.BDCODPROD = X.BDCODPROD)"
      " LEFT OUTER JOIN TCADPRO_VINC VINC ON (VINC.BDCODEMP = ");
  wJoins << FCodEmp
         << " AND VINC.BDCODPROD = X.BDCODPROD)"
            " LEFT OUTER JOIN TCADPRO_PART PART ON (PART.BDCODPROD = X.BDCODPROD)"
            " LEFT OUTER JOIN TTERCEIRO T ON (T.BDCODTER = PART.BDCODTER)"
            " LEFT OUTER JOIN TTERCEIRO_REF R ON (R.BDCODTER = PART.BDCODTER AND R.BDREFEMP ="
            " (SELECT MAX(R2.BDREFEMP) FROM TTERCEIRO_REF R2 WHERE R2.BDCODTER = PART.BDCODTER))";
  TTextoSQL w;
  if (prFiltro) {
    w << "SELECT DISTINCT X.BDCODPROD, " << wDesc << " FROM (SELECT DISTINCT V.BDCODPROD FROM ";
    w.Identificador(FTabelaAcoesVinc) << " V WHERE V.";
    w.Identificador(FFieldCodPlaCat) << " = " << FCODPLACAT << " AND V.BDCODPROD IS NOT NULL) X" << wJoins;
  } else {
    w << "SELECT X.BDCODPROD, " << wDesc
      << ", CAST(SUM(I.BDQTDCONSUMO * VI.BDVALORUNI) AS NUMERIC(15, 3)) AS BDVALOR_INSUMO"
         " FROM (SELECT DISTINCT BDCODPROD FROM TCADPRO_INSUMOS WHERE BDCODEMP = "
      << FCodEmp << ") X INNER JOIN TCADPRO_INSUMOS I ON (I.BDCODEMP = " << FCodEmp
      << " AND I.BDCODPROD = X.BDCODPROD AND I.BDQTDCONSUMO > 0)"
         " INNER JOIN TCADPRO_VINC VI ON (VI.BDCODEMP = "
      << FCodEmp << " AND VI.BDCODPROD = I.BDCODINSUMO AND VI.BDVALORUNI > 0)" << wJoins
      << " GROUP BY 1, 2, 3, 4, 5, 6, 7";
  }
  auto* m = TSQLMGR::CreateMgr(nullptr);
  try {
    m->CommandText(w.Texto());
  } catch (...) {
    delete m;
    throw;
  }
  (prFiltro ? FDaoProdutoFiltro : FDaoProdutoCalculo) = m;
}

// ---- kinds --------------------------------------------------------------------------------------

namespace uOKA_BASE_TPLANOACOESCATPadrao_ {

TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* CriaComplemento(TComponent* prOwner, bool prCad) {
  auto* c = TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgr(prOwner, prCad);
  c->SelectConsulta();
  return c;
}

// The complement of the current action: its code located in the whole registry.
std::string ComplementoDaAcao(TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR* prComp, int prCodigo, bool prConsulta) {
  std::string r;
  if (prCodigo > 0 && prComp && prComp->SearchKey("BDCODCOMPAJU", {Variant(prCodigo)}))
    r = prComp->GetDescricaoComplementar();
  if (prConsulta) {
    TTextoSQL w;
    w.Literal(r);
    r = w.Texto();
  }
  return r;
}

std::unique_ptr<TYKMetodosClient> MetodosAcoesCAT(TDAOFactory& prDAO) {
  return TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prDAO.Conexao());
}

}  // namespace uOKA_BASE_TPLANOACOESCATPadrao_

// CAT-SP
TOKA_BASE_TPLANOACOESCATSPMGR* TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(prOwner, "OKA_BASE_TPLANOACOESCATSP", prCad, false);
  w->SetDAOVinc(TOKA_BASE_TVINCPLANOCATSPMGR::CreateMgr(w, prCad));
  return w;
}
TOKA_BASE_TPLANOACOESCATSPMGR* TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESCATSPMGR>(prOwner, "OKA_BASE_TPLANOACOESCATSP", prCad, true);
}
bool TOKA_BASE_TPLANOACOESCATSPMGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCATPadrao::Inicializa();
  DefineKind("portaria CAT 66/2018", "OKA_BASE_TPLANOCATSP", "OKA_BASE_TPLANOACOESCATSP", "OKA_BASE_TVINCPLANOCATSP",
             "bdCODPLACATSP", 146, 147);
  return true;
}
int TOKA_BASE_TPLANOACOESCATSPMGR::GetChaveServidor(int prCodPla, int prChave, int prQtdChave) {
  return MetodosAcoesCAT(*this)->GetChave_OKA_BASE_TPLANOACOESCATSP(prCodPla, prChave, prQtdChave);
}
void TOKA_BASE_TPLANOACOESCATSPMGR::CarregaDAOAcoesExistentes(int prCodPlaCAT, int prCodEmp,
                                                              const std::string& prClassName,
                                                              const TTextoSQL& prWhere) {
  if (!DAOAcoesExistentes()) SetDAOAcoesExistentes(CreateMgr(this, false));
  TOKA_BASE_TPLANOACOESCATPadrao::CarregaDAOAcoesExistentes(prCodPlaCAT, prCodEmp, prClassName, prWhere);
}

// SEF-SC
TOKA_BASE_TPLANOACOESSEFSCMGR* TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(prOwner, "OKA_BASE_TPLANOACOESSEFSC", prCad, false);
  w->SetDAOVinc(TOKA_BASE_TVINCPLANOSEFSCMGR::CreateMgr(w, prCad));
  w->FDAOCOMPLEMENTOAJUSTESC = CriaComplemento(w, prCad);
  return w;
}
TOKA_BASE_TPLANOACOESSEFSCMGR* TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESSEFSCMGR>(prOwner, "OKA_BASE_TPLANOACOESSEFSC", prCad, true);
}
bool TOKA_BASE_TPLANOACOESSEFSCMGR::Inicializa() {
  FDAOCOMPLEMENTOAJUSTESC = nullptr;
  TOKA_BASE_TPLANOACOESCATPadrao::Inicializa();
  DefineKind("portaria SEF 377/2019", "OKA_BASE_TPLANOSEFSC", "OKA_BASE_TPLANOACOESSEFSC", "OKA_BASE_TVINCPLANOSEFSC",
             "bdCODPLASEFSC", 148, 149);
  return true;
}
int TOKA_BASE_TPLANOACOESSEFSCMGR::GetChaveServidor(int prCodPla, int prChave, int prQtdChave) {
  return MetodosAcoesCAT(*this)->GetChave_OKA_BASE_TPLANOACOESSEFSC(prCodPla, prChave, prQtdChave);
}
void TOKA_BASE_TPLANOACOESSEFSCMGR::CarregaDAOAcoesExistentes(int prCodPlaCAT, int prCodEmp,
                                                              const std::string& prClassName,
                                                              const TTextoSQL& prWhere) {
  if (!DAOAcoesExistentes()) SetDAOAcoesExistentes(CreateMgr(this, false));
  TOKA_BASE_TPLANOACOESCATPadrao::CarregaDAOAcoesExistentes(prCodPlaCAT, prCodEmp, prClassName, prWhere);
}
std::string TOKA_BASE_TPLANOACOESSEFSCMGR::GetDESCCOMPL197(TOKA_BASE_TPLANOACOESCATPadrao* prDAOAcoesExistentes,
                                                           bool prConsulta) {
  int wCodigo = 0;
  if (auto* a = dynamic_cast<TOKA_BASE_TPLANOACOESSEFSC*>(prDAOAcoesExistentes))
    if (a->Coluna("BDCODCOMPAJU")) wCodigo = a->GetCODCOMPAJU();
  if (!prDAOAcoesExistentes) return prConsulta ? "''" : "";
  return ComplementoDaAcao(FDAOCOMPLEMENTOAJUSTESC, wCodigo, prConsulta);
}

// C177
TOKA_BASE_TPLANOACOESC177MGR* TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESC177MGR>(prOwner, "OKA_BASE_TPLANOACOESC177", prCad, false);
  w->SetDAOVinc(TOKA_BASE_TVINCPLANOC177MGR::CreateMgr(w, prCad));
  return w;
}
TOKA_BASE_TPLANOACOESC177MGR* TOKA_BASE_TPLANOACOESC177MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESC177MGR>(prOwner, "OKA_BASE_TPLANOACOESC177", prCad, true);
}
bool TOKA_BASE_TPLANOACOESC177MGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCATPadrao::Inicializa();
  DefineKind("PE - C177 GIAF", "OKA_BASE_TPLANOC177", "OKA_BASE_TPLANOACOESC177", "OKA_BASE_TVINCPLANOC177",
             "BDCODPLAC177", 151, 152);
  return true;
}
int TOKA_BASE_TPLANOACOESC177MGR::GetChaveServidor(int prCodPla, int prChave, int prQtdChave) {
  return MetodosAcoesCAT(*this)->GetChave_OKA_BASE_TPLANOACOESC177(prCodPla, prChave, prQtdChave);
}
void TOKA_BASE_TPLANOACOESC177MGR::CarregaDAOAcoesExistentes(int prCodPlaCAT, int prCodEmp,
                                                             const std::string& prClassName,
                                                             const TTextoSQL& prWhere) {
  if (!DAOAcoesExistentes()) SetDAOAcoesExistentes(CreateMgr(this, false));
  TOKA_BASE_TPLANOACOESCATPadrao::CarregaDAOAcoesExistentes(prCodPlaCAT, prCodEmp, prClassName, prWhere);
}

// AJUSTE
TOKA_BASE_TPLANOACOESAJUSTEMGR* TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESAJUSTEMGR>(prOwner, "OKA_BASE_TPLANOACOESAJUSTE", prCad, false);
  w->SetDAOVinc(TOKA_BASE_TVINCACAOAJUSTEMGR::CreateMgr(w, prCad));
  w->FDAOCOMPLEMENTOAJUSTE = CriaComplemento(w, prCad);
  return w;
}
TOKA_BASE_TPLANOACOESAJUSTEMGR* TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrPlanoCAT<TOKA_BASE_TPLANOACOESAJUSTEMGR>(prOwner, "OKA_BASE_TPLANOACOESAJUSTE", prCad, true);
  w->SetDAOVinc(TOKA_BASE_TVINCACAOAJUSTEMGR::CreateMgrFirst0(w, prCad));
  w->FDAOCOMPLEMENTOAJUSTE = CriaComplemento(w, prCad);
  return w;
}
bool TOKA_BASE_TPLANOACOESAJUSTEMGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCATPadrao::Inicializa();
  FDAOCOMPLEMENTOAJUSTE = nullptr;
  FBloqClienteInformarChave = true;
  DefineKind("Ajustes C197/C597/D197", "OKA_BASE_TPLANOAJUSTE", "OKA_BASE_TPLANOACOESAJUSTE",
             "OKA_BASE_TVINCACAOAJUSTE", "BDCODPLAAJUSTE", 166, 167);
  return true;
}
int TOKA_BASE_TPLANOACOESAJUSTEMGR::GetChaveServidor(int prCodPla, int prChave, int prQtdChave) {
  if (prChave >= 1) return prChave;
  return dmKVTConnection()->GetChaveDoServidor("OKA_BASE_TPLANOACOESAJUSTE", {"BDCODPLAAJUSTE"}, {prCodPla}, "BDCHAVE",
                                               prQtdChave);
}
void TOKA_BASE_TPLANOACOESAJUSTEMGR::CarregaDAOAcoesExistentes(int prCodPlaCAT, int prCodEmp,
                                                               const std::string& prClassName,
                                                               const TTextoSQL& prWhere) {
  if (!DAOAcoesExistentes()) SetDAOAcoesExistentes(CreateMgr(this, false));
  TOKA_BASE_TPLANOACOESCATPadrao::CarregaDAOAcoesExistentes(prCodPlaCAT, prCodEmp, prClassName, prWhere);
}
std::string TOKA_BASE_TPLANOACOESAJUSTEMGR::GetDESCCOMPL197(TOKA_BASE_TPLANOACOESCATPadrao* prDAOAcoesExistentes,
                                                            bool prConsulta) {
  if (!prDAOAcoesExistentes) return prConsulta ? "''" : "";
  const int wCodigo = prDAOAcoesExistentes->Coluna("BDCODCOMPAJU")
                          ? prDAOAcoesExistentes->FieldByName("BDCODCOMPAJU").AsInteger()
                          : 0;
  return ComplementoDaAcao(FDAOCOMPLEMENTOAJUSTE, wCodigo, prConsulta);
}

}  // namespace escrita
