// Fixed assets of the SPED importer: the asset register (0300) and its use (0305), and block G's
// movements of the ICMS credit on fixed assets (G125) with their documents (G130) and items (G140),
// handed to the fixed-asset import object; and the composition of the products of block 0 (inputs
// consumed, 0210; atomic items held, 0221), written at the end of the file, when every product of
// the file is known. All are held for the review, which confirms them with the rest of the file.

#include "core/uTCADPRO_VINCDBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoBens.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/ImportacaoInsumos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRBens_ {

// Node texts of the asset rows in the review.
constexpr const char* cTituloBemICMS = "ICMS dos bens";
constexpr const char* cTituloBemBaixa = "Baixas de bens";
constexpr const char* cTituloInsumos = "Insumos dos produtos";
constexpr const char* cTituloCorrelacao = "Itens correlacionados dos produtos";

// A manager of the register held in memory until the review confirms it, without rows.
TDAOFactory* RegistroEmMemoria(TComponent* prDono, const std::string& prTabela, const char* prTitulo) {
  auto* d = CriaMgrTabela<TDAOFactory>(prDono, LigacaoTabela(prTabela, false, true, false, "", "tb" + prTabela));
  d->CommandText("select * from " + prTabela + " where BDCODEMP = -1");
  d->SetDescricaoTreeViewImportacao(prTitulo);
  return d;
}

}  // namespace uImportacaoSpedMGRBens_

using namespace uImportacaoSpedMGRBens_;

// ---- The managers of a pass ------------------------------------------------------------------------

void TImportacaoSpedMGR::CriaGerenciadoresBens() {
  FBemDAO = Guarda(RegistroEmMemoria(this, "EMPRESAS_TBEM", nodo::cBens));
  FBemICMSDAO = Guarda(RegistroEmMemoria(this, "OKA_EMP_TBEM", cTituloBemICMS));
  FBemBaixaDAO = Guarda(RegistroEmMemoria(this, "EMPRESAS_TBAI", cTituloBemBaixa));
  FImportacaoBem = Guarda(new TImportacaoBens(this));
  FImportacaoBem->SetDAOBem(FBemDAO);
  FImportacaoBem->SetDAOBemICMS(FBemICMSDAO);
  FImportacaoBem->SetDAOBaixa(FBemBaixaDAO);
  FImportacaoBem->SetInconsistencias(FInconsistencias);
  // The composition of the products.
  FInsumoDAO = Guarda(RegistroEmMemoria(this, "TCADPRO_INSUMOS", cTituloInsumos));
  FCorrelacaoDAO = Guarda(RegistroEmMemoria(this, "TCADPRO_CORRELACAOITENS", cTituloCorrelacao));
  FImportacaoInsumo = Guarda(new TIMPORTACAO_INSUMOS(this));
  FImportacaoInsumo->SetDAOInsumo(FInsumoDAO);
  FImportacaoInsumo->SetDAOProduto(FCadPro_VincDAO);
  FImportacaoInsumo->SetInconsistencias(FInconsistencias);
  FImportacaoCorrelacao = Guarda(new TImportacao_Correlacao(this));
  FImportacaoCorrelacao->SetDAOCorrelacao(FCorrelacaoDAO);
  FImportacaoCorrelacao->SetDAOProduto(FCadPro_VincDAO);
  FImportacaoCorrelacao->SetInconsistencias(FInconsistencias);
  // The company's charts in force at the start of the file.
  FCodPlaPadraoBens = FCodCentrosBens = 0;
  TTextoSQL w("SELECT FIRST 1 BDCODPLAPADRAO, BDCODCENTROS FROM TEMPRESAS_REF WHERE BDCODEMP = ");
  w << FCodEmp << " AND BDREFEMP <= " << DateToRef(GetDataIni()) << " ORDER BY BDREFEMP DESC";
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(w.Texto())) {
    FCodPlaPadraoBens = l[0].IsNull() ? 0 : l[0].AsInteger();
    FCodCentrosBens = l[1].IsNull() ? 0 : l[1].AsInteger();
  }
}

std::vector<TDAOFactory*> TImportacaoSpedMGR::GetGerenciadoresBens() const {
  if (!FBemDAO) return {};
  return {FBemDAO, FBemICMSDAO, FBemBaixaDAO};
}

std::vector<TDAOFactory*> TImportacaoSpedMGR::GetGerenciadoresComposicao() const {
  if (!FInsumoDAO) return {};
  return {FInsumoDAO, FCorrelacaoDAO};
}

void TImportacaoSpedMGR::CheckWriteBens() {
  if (FImportacaoBem) FImportacaoBem->VinculaCodOrig();
  if (FImportacaoInsumo) FImportacaoInsumo->Conclui();
  if (FImportacaoCorrelacao) FImportacaoCorrelacao->Conclui();
}

// ---- 0210, 0221 ------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados0210() {
  // From 2022 on the register is no longer read.
  if (!FImportacaoInsumo || !FImportacaoCadProdutos || wRefArquivo / 100 >= 2022) return;
  // A loss that is no number stops the run.
  const std::string wPerda = Trim(Campo(4));
  double wValorPerda = 0;
  if (!wPerda.empty() && !TryStrToFloat(wPerda, wValorPerda, ','))
    throw EConvertError("'" + wPerda + "' não é um valor numérico válido.");
  ++FOrdem0210;
  TIMPORTACAO_INSUMOS& r = *FImportacaoInsumo;
  r.InicializaVariaveis();
  r.SetCodEmpLay(FCodEmp);
  r.SetCodProdLay(FImportacaoCadProdutos->GetCodProdResolvido());
  r.SetCodSaidaLay(FImportacaoCadProdutos->GetCodProdArq());
  r.SetQtdConsumoLay(Trim(Campo(3)).empty() ? "0" : Trim(Campo(3)));
  r.SetPerdaLay(wValorPerda);
  r.SetOrdemLay(FOrdem0210);
  r.SetReferenciaLay(wRefArquivo);
  r.SetCodSaidaProdLay(GetCodigoItemArquivo(Trim(Campo(2))));
  TDateTime wInicio;
  if (TryStrToDate(FDataImportacao, wInicio)) r.SetDataIniValLay(wInicio);
  r.SetRegistro();
}

void TImportacaoSpedMGR::SetDados0221() {
  if (!FImportacaoCorrelacao || !FImportacaoCadProdutos) return;
  ++FOrdem0221;
  TImportacao_Correlacao& r = *FImportacaoCorrelacao;
  r.InicializaVariaveis();
  r.SetCodProdLay(FImportacaoCadProdutos->GetCodProdResolvido());
  r.SetCodSaida(FImportacaoCadProdutos->GetCodProdArq());
  r.SetCodEmpLay(FCodEmp);
  r.SetOrdemLay(FOrdem0221);
  r.SetCodSaidaProd(GetCodigoItemArquivo(Trim(Campo(2))));
  r.SetQtdProdLay(Trim(Campo(3)).empty() ? "0" : Trim(Campo(3)));
  r.SetRegistro();
}

// ---- 0300, 0305 ------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDados0300() {
  if (!FImportacaoBem) return;
  TImportacaoBens& r = *FImportacaoBem;
  r.InicializaVariaveis();
  r.SetCodEmpLay(FCodEmp);
  if (FCodPlaPadraoBens > 0) r.SetCodPlaPadraoLay(FCodPlaPadraoBens);
  if (FCodCentrosBens > 0) r.SetCodCentroLay(FCodCentrosBens);
  r.SetCodIndiviBemLay(Campo(2));
  r.SetTipoBemLay(GetValorInt(Campo(3), -1));
  r.SetNomBemLay(Campo(4));
  r.SetCodOrigBemStrLay(Campo(5));
  r.SetContaLay(Campo(6));
  // A component has no use of its own (no 0305 follows it): it is written now.
  if (GetValorInt(Campo(3), -1) == 2) r.SetRegistro(false);
}

void TImportacaoSpedMGR::SetDados0305() {
  if (!FImportacaoBem) return;
  TImportacaoBens& r = *FImportacaoBem;
  r.SetCentroCustoLay(Campo(2));
  r.SetFuncionalidadeLay(Campo(3));
  r.SetVidaUtilLay(GetValorInt(Campo(4), -1));
  r.SetRegistro(false);
}

// ---- G125, G130, G140 --------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosG125() {
  if (!FImportacaoBem) return;
  TImportacaoBens& r = *FImportacaoBem;
  r.InicializaVariaveis();
  r.SetCodEmpLay(FCodEmp);
  r.SetCodIndiviBemLay(Campo(2));
  r.SetValICMSBem(GetValorCurr(Campo(5)));
  r.SetDataBaixa(Campo(4));
  r.SetVlrICMSST(GetValorCurr(Campo(6)));
  r.SetVlrICMSFrete(GetValorCurr(Campo(7)));
  r.SetVlrICMSDifAliq(GetValorCurr(Campo(8)));
  r.SetDataFinalImportacao(FDataFinalImportacao);
  r.SetRegistroAgg();
}

void TImportacaoSpedMGR::SetDadosG130() {
  if (!FImportacaoBem) return;
  TImportacaoBens& r = *FImportacaoBem;
  SetParticipanteAtual(Campo(3), "");
  if (FCodTerAtu > 0) {
    r.SetParticipanteLay(IntToStr(FCodTerAtu));
    r.SetAltCodTerLay(FAltCodTer);
  }
  // A document number or a date that is none stops the run.
  r.SetNrDocBem(StrToInt(Trim(Campo(6))));
  if (!Trim(Campo(8)).empty()) r.SetDatOriAquiBemLay(GetDataFormatada(Campo(8)));
  r.SetNumDocArrec(Campo(9));
  r.SetRegistroAgg();
}

void TImportacaoSpedMGR::SetDadosG140() {
  if (!FImportacaoBem) return;
  FImportacaoBem->SetNrOrdBem(StrToInt(Trim(Campo(2))));
  FImportacaoBem->SetRegistroAgg();
}

}  // namespace escrita
