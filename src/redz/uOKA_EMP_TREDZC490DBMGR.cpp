#include "redz/uOKA_EMP_TREDZC490DBMGR.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQPADRAODBMGR.h"

namespace escrita {

namespace {

// rate / 100 x base, computed exactly and rounded once, half to even, at four places.
Currency IcmsC490(Currency prAliq, Currency prBase) {
  const __int128 wProduto = static_cast<__int128>(prAliq.Raw()) * prBase.Raw();  // x 10^8
  const __int128 wDivisor = static_cast<__int128>(Currency::cScale) * 100;       // to x 10^4, / 100
  __int128 q = wProduto / wDivisor;
  const __int128 r = wProduto % wDivisor;
  const __int128 r2 = (r < 0 ? -r : r) * 2;
  if (r2 > wDivisor || (r2 == wDivisor && (q % 2) != 0)) q += (wProduto < 0 ? -1 : 1);
  return Currency::FromRaw(static_cast<int64_t>(q));
}

}  // namespace

TOKA_EMP_TREDZC490MGR* TOKA_EMP_TREDZC490MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                        bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZC490MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZC490", prCad, prIntegracao, wHuge, prIntegracao ? "" : "bdORDEMTOT",
                             "TBOKA_EMP_TREDZC490"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC490");
  if (prIntegracao && !wHuge)
    w->CommandText(
        "Select OKA_EMP_TREDZC490.*, null as BDALTCODOBS, Cast(null as Varchar(100)) as BDNOMEOBS, Cast(null as "
        "Varchar(3)) as BDCSTICMS, Cast(null as Varchar(100)) as BDCODOBSDESC, Cast(null as Varchar(300)) as "
        "BDDESCSTICMS, Cast(null as Integer) as BDINCONSISTENTE from OKA_EMP_TREDZC490 where bdCODEMP is null");
  return w;
}

TOKA_EMP_TREDZC490MGR::~TOKA_EMP_TREDZC490MGR() {
  FDAOObservacao = nullptr;
  delete FDaoCSTICMS;
  FDaoCSTICMS = nullptr;
}

bool TOKA_EMP_TREDZC490MGR::Inicializa() {
  TOKA_EMP_TREDZC490::Inicializa();
  FDaoCSTICMS = nullptr;
  FDAOObservacao = nullptr;
  FDadosTemp.clear();
  return true;
}

void TOKA_EMP_TREDZC490MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZC490::GetInconsistenciaRegistroDAO(prLista);
  if (GetCHAVE() != 0) return;
  TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("C490 - Ordem do totalizador " + NumeroMensagemRedZ(GetORDEMTOT()) +
                           ": chave do lançamento não existente na base!",
                       false, &wPK);
}

std::string TOKA_EMP_TREDZC490MGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

bool TOKA_EMP_TREDZC490MGR::ExisteUnique(int prCODEMP, int prCODNAT, int prCODCSTICMS, const Variant& prCHAVE,
                                         const Variant& prORDEMTOT, Currency prALIQTOT) {
  std::unique_ptr<TOKA_EMP_TREDZC490MGR> w(ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false)));
  std::string wSQL = "select bdCODEMP, bdCHAVE, bdORDEMTOT, bdCODNAT, bdCODCSTICMS from OKA_EMP_TREDZC490 where bdCODEMP = " +
                     std::to_string(prCODEMP) + " and bdCODNAT = " + std::to_string(prCODNAT) +
                     " and bdCODCSTICMS = " + std::to_string(prCODCSTICMS) + " and bdALIQTOT = " +
                     prALIQTOT.ToString('.');
  wSQL += " and bdCHAVE = " + (prCHAVE.IsNull() ? std::string("0") : std::to_string(prCHAVE.AsInteger()));
  if (!prORDEMTOT.IsNull()) wSQL += " and bdORDEMTOT <> " + std::to_string(prORDEMTOT.AsInteger());
  w->CommandText(wSQL);
  return !w->IsEmpty();
}

void TOKA_EMP_TREDZC490MGR::SetDados(int prCodEmp, int prChave, int prOrdem, int prCodNat, const std::string& prCST,
                                     Currency prAliq, Currency prVlrOper, Currency prBase) {
  if (FDaoCSTICMS == nullptr)
    FDaoCSTICMS = ConsultaAvulsaRedZ(
        this, TDAOFactory::Create(this, "dmYKConsulta", "tbOKA_BASE_TTABCSTICMS", "OKA_BASE_TTABCSTICMS", 0, tpTable, ""));
  TTextoSQL wSQL("select BDCODCSTICMS from OKA_BASE_TTABCSTICMS where BDCSTICMS = ");
  wSQL.Literal(prCST);
  FDaoCSTICMS->CommandText(wSQL.Texto());
  auto d = std::make_unique<TDados490>();
  d->FCODEMP = prCodEmp;
  d->FCHAVE = prChave;
  d->FORDEMTOT = prOrdem;
  d->FCODNAT = prCodNat;
  d->FALIQTOT = prAliq;
  d->FVLROPER = prVlrOper;
  d->FBASEICMS = prBase;
  d->FCODOBS = 0;
  d->FVLRICMS = IcmsC490(prAliq, prBase);
  d->FCODCSTICMS = FDaoCSTICMS->IsEmpty() ? 0 : FDaoCSTICMS->FieldByName("BDCODCSTICMS").AsInteger();
  FDadosTemp.push_back(std::move(d));
}

void TOKA_EMP_TREDZC490MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoRedZC490", prSender, {TObjetoTela(static_cast<TComponent*>(this))});
}

}  // namespace escrita
