#include "import/writers/uImportacaoVarAliqRedZ.h"

#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/scripts/DadosVarAliqRedZ.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

namespace uImportacaoVarAliqRedZ_ {

// The line added to the reading's row of its rate: the tax grows by base x rate / 100 (the value
// the line gave is not used), the base by the line's base, the reduced base follows the base.
void SomaAliquota(TDAOFactory& prDAO, const char* prBase, const char* prBaseRed, const char* prValor, Currency prBase_,
                  Currency prAliq) {
  prDAO.Edit();
  TField& v = prDAO.FieldByName(prValor);
  v.SetAsCurrency((v.IsNull() ? Currency() : v.AsCurrency()) + prBase_ * prAliq / Currency(100));
  TField& b = prDAO.FieldByName(prBase);
  const Currency wBase = (b.IsNull() ? Currency() : b.AsCurrency()) + prBase_;
  b.SetAsCurrency(wBase);
  prDAO.FieldByName(prBaseRed).SetAsCurrency(wBase);
  prDAO.Post();
}

// The columns of a new total row of the reading, before its session and post.
struct TColunasTotal {
  const char *Ordem, *Base, *BaseRed, *Aliq, *Valor;
};
void GravaNovaLinha(TDAOFactory& d, const TColunasTotal& c, int prEmp, int prChave, int prOrdem, Currency prBase,
                    Currency prAliq, Currency prValor) {
  TRegistroImportacao::Grava(d, "BDCODEMP", prEmp);
  TRegistroImportacao::Grava(d, "BDCHAVE", prChave);
  TRegistroImportacao::Grava(d, c.Ordem, prOrdem);
  TRegistroImportacao::Grava(d, c.Base, prBase);
  TRegistroImportacao::Grava(d, c.BaseRed, prBase);
  TRegistroImportacao::Grava(d, c.Aliq, prAliq);
  TRegistroImportacao::Grava(d, c.Valor, prValor);
}

// The order of a new total row: the next of the reading when the last new row was of it, else 1.
int ProximaOrdem(int prChave, int prChaveAnt, int prOrdemAnt) { return prChave == prChaveAnt ? prOrdemAnt + 1 : 1; }

}  // namespace uImportacaoVarAliqRedZ_

using namespace uImportacaoVarAliqRedZ_;

// ---- ICMS

TImportacaoVarAliqRedZ::TImportacaoVarAliqRedZ(TComponent*) {
  // The writer's own managers: not children of the owner, so that they are freed exactly once.
  FAcoesProprio.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
  FDAOAcoesTroca = FAcoesProprio.get();
  FEmpresaPropria.reset(TEmpresasMGR::CreateMgr(nullptr));
  FDAOEmpresaSQL = FEmpresaPropria.get();
  InicializaVariaveis();
}

TImportacaoVarAliqRedZ::~TImportacaoVarAliqRedZ() = default;

void TImportacaoVarAliqRedZ::SetDaoAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) {
  if (prDAO == FDAOAcoesTroca) return;
  FDAOAcoesTroca = prDAO;
  if (FAcoesProprio && FAcoesProprio.get() != prDAO) FAcoesProprio.reset();
}

void TImportacaoVarAliqRedZ::SetDaoEmpresaSQL(TEmpresasMGR* prDAO) {
  if (prDAO == FDAOEmpresaSQL) return;
  FDAOEmpresaSQL = prDAO;
  if (FEmpresaPropria && FEmpresaPropria.get() != prDAO) FEmpresaPropria.reset();
}

void TImportacaoVarAliqRedZ::InicializaVariaveis() {
  FCodEmpLay = FChaveMRCLay = TRegistroImportacao::cInteiroNaoDado;
  FBaseICMSLay = FAliqICMSLay = FVlrICMSLay = TRegistroImportacao::cMoedaNaoDada;
}

void TImportacaoVarAliqRedZ::PreencheParametroFiltroTroca(TParametroFiltroTroca& p) const {
  p.SetiTIPOLAN(static_cast<int>(tltRedZ));
  p.SetiCODEMP(FCodEmpLay);
  p.SetiCHAVE(FChaveMRCLay);
  p.SetcALIQICMSFIL(TRegistroImportacao::Dado(FAliqICMSAnt) ? FAliqICMSAnt : Currency());
}

bool TImportacaoVarAliqRedZ::VerificaAliquotaExiste() {
  if (!FDAOVarAliq->SearchKey("BDCODEMP;BDCHAVE;BDALIQICMS",
                              {Variant(FCodEmpLay), Variant(FChaveMRCLay), Variant(FAliqICMSLay)}))
    return false;
  FOrdemICMSLay = FDAOVarAliq->FieldByName("BDORDEMICMS").AsInteger();
  SomaAliquota(*FDAOVarAliq, "BDBASEICMS", "BDBASEREDICMS", "BDVLRICMS", FBaseICMSLay, FAliqICMSLay);
  return true;
}

bool TImportacaoVarAliqRedZ::SetRegistro() {
  const auto wFiltro = [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); };
  if (FCodEmpLay > 0 && FCodEmpLay != FCodEmpAnt) {
    if (FDAOEmpresaSQL) {
      TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS (");
      s << GetRefMicro() << ", " << FCodEmpLay << ", 0)";
      FDAOEmpresaSQL->CommandText(s.Texto(), eaOpen);
    }
    if (FDAOAcoesTroca) FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmpLay, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  }
  FAliqICMSAnt = FAliqICMSLay;
  if (FDAOAcoesTroca) FDAOAcoesTroca->AplicaAcoesRedZVarAliq(FAliqICMSLay, nullptr, wFiltro, false, nullptr);
  if (VerificaAliquotaExiste()) {
    FCodEmpAnt = FCodEmpLay;
    return false;
  }
  TDAOFactory& d = *FDAOVarAliq;
  d.Append();
  FOrdemICMSLay = ProximaOrdem(FChaveMRCLay, FChaveMRCAnt, FOrdemNovaAnt);
  GravaNovaLinha(d, {"BDORDEMICMS", "BDBASEICMS", "BDBASEREDICMS", "BDALIQICMS", "BDVLRICMS"}, FCodEmpLay, FChaveMRCLay,
                 FOrdemICMSLay, FBaseICMSLay, FAliqICMSLay, FVlrICMSLay);
  FChaveMRCAnt = FChaveMRCLay;
  FOrdemNovaAnt = FOrdemICMSLay;
  TRegistroImportacao::GravaSessao(d);
  d.Post();
  if (FDAOAcoesTroca) {
    TDadosVarAliqRedZ wDados;
    wDados.SetCodEmp(FCodEmpLay);
    wDados.SetChave(FChaveMRCLay);
    wDados.SetOrdem(FOrdemICMSLay);
    Currency wAliq = FAliqICMSLay;
    FDAOAcoesTroca->AplicaAcoesRedZVarAliq(wAliq, FDAOVarAliq, wFiltro, true, &wDados);
  }
  FCodEmpAnt = FCodEmpLay;
  return true;
}

// ---- ISS

TImportacaoVarAliqISSRedZ::TImportacaoVarAliqISSRedZ(TComponent*) { InicializaVariaveis(); }

TImportacaoVarAliqISSRedZ::~TImportacaoVarAliqISSRedZ() = default;

void TImportacaoVarAliqISSRedZ::InicializaVariaveis() {
  FCodEmpLay = FChaveMRCLay = TRegistroImportacao::cInteiroNaoDado;
  FBaseISSLay = FAliqISSLay = FVlrISSLay = TRegistroImportacao::cMoedaNaoDada;
}

bool TImportacaoVarAliqISSRedZ::VerificaAliquotaExiste() {
  if (!FDAOVarAliqISS->SearchKey("BDCODEMP;BDCHAVE;BDALIQISS",
                                 {Variant(FCodEmpLay), Variant(FChaveMRCLay), Variant(FAliqISSLay)}))
    return false;
  FOrdemISSLay = FDAOVarAliqISS->FieldByName("BDORDEMISS").AsInteger();
  SomaAliquota(*FDAOVarAliqISS, "BDBASEISS", "BDBASEREDISS", "BDVLRISS", FBaseISSLay, FAliqISSLay);
  return true;
}

bool TImportacaoVarAliqISSRedZ::SetRegistro() {
  FAliqISSAnt = FAliqISSLay;
  const bool wAchou = VerificaAliquotaExiste();
  if (!wAchou) {
    TDAOFactory& d = *FDAOVarAliqISS;
    d.Append();
    FOrdemISSLay = ProximaOrdem(FChaveMRCLay, FChaveMRCAnt, FOrdemNovaAnt);
    GravaNovaLinha(d, {"BDORDEMISS", "BDBASEISS", "BDBASEREDISS", "BDALIQISS", "BDVLRISS"}, FCodEmpLay, FChaveMRCLay,
                   FOrdemISSLay, FBaseISSLay, FAliqISSLay, FVlrISSLay);
    FChaveMRCAnt = FChaveMRCLay;
    FOrdemNovaAnt = FOrdemISSLay;
    TRegistroImportacao::GravaSessao(d);
    d.Post();
  }
  FCodEmpAnt = FCodEmpLay;
  return !wAchou;
}

}  // namespace escrita
