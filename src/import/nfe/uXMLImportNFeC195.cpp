// The observations and adjustments of an imported NF-e: after the product lines of a note, the
// exchange plans' observation (origin 144) with one adjustment per line, the Simples Nacional
// credit of a normal-SPED company and the ICMS anticipation of Rio Grande do Sul for entries; the
// C595/C597 form of the same for the utility models. The managers hang on the header managers of
// the run: entries are written by the review with their headers, exits go to the exits' session
// with their packet.

#include <functional>
#include <string>

#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uObservacoesGeradasImportacao.h"
#include "import/nfe/uComplementosNF3eNFCom.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoC195Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeC195_ {

// Positions prDAO on its first row of the company's document; false when it holds none.
bool PosicionaDocumento(TDAOFactory* prDAO, int prCodEmp, int prChave) {
  if (!prDAO || !prDAO->Active()) return false;
  for (int r = 1; r <= prDAO->RecordCount(); ++r) {
    prDAO->SetRecNo(r);
    if (TDAOFactory::CampoInteiro(prDAO, "BDCODEMP") == prCodEmp && TDAOFactory::CampoInteiro(prDAO, "BDCHAVE") == prChave)
      return true;
  }
  return false;
}

}  // namespace uXMLImportNFeC195_

using namespace uXMLImportNFeC195_;

void TXMLImportNFe::CriaDAOObservacoes() {
  auto wGuarda = [this](auto* prObjeto) {
    FCriadosSped.emplace_back(prObjeto);
    return prObjeto;
  };
  // Entries: under the entry headers (C195 first: the line writers' state plans look for it).
  C195EntDAO = TOKA_EMP_TC195ENTMGR::CreateMGR(LancamentoEntradaDAO, true, true);
  C595EntDAO = TOKA_EMP_TC195ENTMGR::CreateMGR(LancamentoEntradaDAO, true, true);
  C595EntDAO->SetTipoOperacao(tpC595C597);
  LancamentoEntradaDAO->AddAggregateDAO({C195EntDAO, C595EntDAO});
  // Exits: in the exits' session with their adjustments and the adjustments' product links.
  C195SaiDAO = TOKA_EMP_TC195SAIMGR::CreateMGR(LancamentoSaidaDAO, true, true, true);
  C595SaiDAO = TOKA_EMP_TC195SAIMGR::CreateMGR(LancamentoSaidaDAO, true, true, true);
  C595SaiDAO->SetTipoOperacao(tpC595C597);
  LancamentoSaidaDAO->AddAggregateDAO({C195SaiDAO, C595SaiDAO});
  for (TComponent* d : {static_cast<TComponent*>(C195SaiDAO), static_cast<TComponent*>(C595SaiDAO)})
    TDAOFactory::SetSessaoImpDescendentes(d, LancamentoSaidaDAO->GetSessaoImp());
  for (TOKA_EMP_TC195PADRAOMGR* d : std::initializer_list<TOKA_EMP_TC195PADRAOMGR*>{C195EntDAO, C595EntDAO, C195SaiDAO,
                                                                                    C595SaiDAO})
    d->SetDAOObservacao(ObservacaoDAO);
  // The observations an action generates are staged in the exits' session; the entries' rows are
  // still in memory at the confirmation, the exits' in their session.
  if (ObservacaoDAO) {
    PreparaObservacoesGeradas(*ObservacaoDAO, LancamentoSaidaDAO->GetSessaoImp());
    ObservacaoDAO->AddListaDaoDependentes(C195EntDAO);
    ObservacaoDAO->AddListaDaoDependentes(C595EntDAO);
  }

  ImportacaoC197 = wGuarda(new TImportacaoC197Padrao(this));
  ImportacaoC197->SetDAOAcoesTroca(AcoesTrocaDAO);
  ImportacaoC195 = wGuarda(new TImportacaoC195Padrao(this));
  ImportacaoC195->SetImportacaoItemEntrada(LancamentoItemEntradaDAO);
  ImportacaoC195->SetImportacaoItemSaida(LancamentoItemSaidaDAO);
  ImportacaoC195->SetDAONatOperacao(NaturezaDAO);
  ImportacaoC195->SetObservacaoDAO(ObservacaoDAO);
  ImportacaoC195->SetImportacaoC197(ImportacaoC197);
  ImportacaoC195->SetDAOAcoesTroca(AcoesTrocaDAO);
}

void TXMLImportNFe::MarcaObservacoesGeradasNota() {
  if (FChaveNota <= 0 || (FTipoNFe != tnEntrada && FTipoNFe != tnSaida)) return;
  const bool wEntrada = FTipoNFe == tnEntrada;
  for (TDAOFactory* d : {wEntrada ? static_cast<TDAOFactory*>(C195EntDAO) : C195SaiDAO,
                         wEntrada ? static_cast<TDAOFactory*>(C595EntDAO) : C595SaiDAO})
    MarcaObservacoesGeradas(d, FCodEmp, FChaveNota);
}

void TXMLImportNFe::GravaObservacoesGeradas() {
  escrita::GravaObservacoesGeradas(ObservacaoDAO, LancamentoSaidaDAO ? LancamentoSaidaDAO->GetSessaoImp() : 0,
                                   "TMP_OKA_EMP_TC195SAI_TEMP");
}

void TXMLImportNFe::SetDadosObservacoesNota() {
  if (FChaveNota <= 0 || !FNodeNF_ide || !ImportacaoC195) return;
  const bool wEntrada = FTipoNFe == tnEntrada;
  if (FTipoNFe != tnEntrada && FTipoNFe != tnSaida) return;
  // Only a note whose lines this run wrote: the item manager stands on one of them.
  TDAOFactory* I = wEntrada ? static_cast<TDAOFactory*>(LancamentoItemEntradaDAO) : LancamentoItemSaidaDAO;
  if (!PosicionaDocumento(I, FCodEmp, FChaveNota)) return;
  if (TComplementosNF3eNFCom::ModeloComC595(Trim(FNodeNF_ide->GetNodeValueByName_Str("mod")), ""))
    SetDadosC595(wEntrada);
  else
    SetDadosC195(wEntrada, false);
}

void TXMLImportNFe::SetDadosC195(bool prEntrada, bool prDadosFinais) {
  TImportacaoC195Padrao* C = ImportacaoC195;
  TImportacaoC197Padrao* J = ImportacaoC197;
  TImportacaoMovProPadrao* W =
      prEntrada ? static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt) : ImportacaoMovProSai;
  TOKA_EMP_TC195PADRAOMGR* O =
      prEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(C195EntDAO) : static_cast<TOKA_EMP_TC195PADRAOMGR*>(C195SaiDAO);
  if (!C || !J || !W || !O) return;
  TDAOFactory* P = W->GetDAOMovProd();
  TDAOFactory* I = prEntrada ? static_cast<TDAOFactory*>(LancamentoItemEntradaDAO) : LancamentoItemSaidaDAO;
  C->SetDaoC195(O);
  C->SetDaoMovPro(P);
  C->SetDaoItem(I);
  C->SetDaoLancPadrao(prEntrada ? static_cast<TDAOFactory*>(LancamentoEntradaDAO) : LancamentoSaidaDAO);
  C->SetImportacaoMovPro(W);
  J->SetDaoMovPro(P);
  J->SetDAOC197(O->GetDAOOutrasObrigacoesTributaveis());
  J->SetDaoItem(I);
  J->SetOrigemProduto(prEntrada ? topEntrada : topSaida);
  C->SetImportacaoC197(J);
  C->SetDAOAcoesTroca(AcoesTrocaDAO);
  C->LancaNovoRegistro(false, prDadosFinais, prDadosFinais, prDadosFinais);
  if (!prEntrada) return;
  if (FEmpresaSpedNormal) C->LancaRegistroUF(FUFEmpresa);
  if (GeraAntecipacaoC195C197()) {
    C->LancaRegistroAntecipacao(FUFEmpresa);
    // The next entry hands its own rows again.
    C->SetImportacaoAntecipacaoPR(nullptr);
    C->SetImportacaoAntecipacaoImp(nullptr);
  }
}

void TXMLImportNFe::SetDadosC595(bool prEntrada) {
  if (!ImportacaoC195 || !ImportacaoC197) return;
  TImportacaoMovProPadrao* W =
      prEntrada ? static_cast<TImportacaoMovProPadrao*>(ImportacaoMovProEnt) : ImportacaoMovProSai;
  if (!W) return;
  TOKA_EMP_TC195PADRAOMGR* O =
      prEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(C595EntDAO) : static_cast<TOKA_EMP_TC195PADRAOMGR*>(C595SaiDAO);
  TDAOFactory* I = prEntrada ? static_cast<TDAOFactory*>(LancamentoItemEntradaDAO) : LancamentoItemSaidaDAO;
  ImportacaoC195->SetDAOAcoesTroca(AcoesTrocaDAO);
  ImportacaoC197->SetDAOC197(O ? O->GetDAOOutrasObrigacoesTributaveis() : nullptr);
  TComplementosNF3eNFCom::SetDadosC595(*ImportacaoC195, *ImportacaoC197, O, W->GetDAOMovProd(), W, I, prEntrada);
}

bool TXMLImportNFe::GeraAntecipacaoC195C197() {
  // A configuration of 0 counts as present; none reads -1.
  if (FUFEmpresa != "RS" || FCodConfICMSSped < 0 || !ImportacaoC195 || !ImportacaoMovProEnt) return false;
  TDAOFactory* P = ImportacaoMovProEnt->GetDAOMovProd();
  if (!P || P->IsEmpty() || !LancamentoEntradaDAO) return false;
  // The entry of the lines the writers stand on.
  if (!PosicionaDocumento(LancamentoEntradaDAO, TDAOFactory::CampoInteiro(P, "BDCODEMP"),
                          TDAOFactory::CampoInteiro(P, "BDCHAVE")))
    return false;
  if (TDAOFactory::CampoData(LancamentoEntradaDAO, "BDDATAENTRADAENT").Value < EncodeDate(2023, 1, 1).Value) return false;
  if (TImportacaoAntecipacaoPR* a = ImportacaoMovProEnt->GetImportacaoAntecipacaoImpostoPR();
      a && a->GetDAOAntecipacao() && !a->GetDAOAntecipacao()->IsEmpty())
    ImportacaoC195->SetImportacaoAntecipacaoPR(a);
  if (TImportacaoAntecipacaoImposto* a = ImportacaoMovProEnt->GetImportacaoAntecipacaoImposto();
      a && a->GetDAOAntImposto() && !a->GetDAOAntImposto()->IsEmpty())
    ImportacaoC195->SetImportacaoAntecipacaoImp(a->GetDAOAntImposto());
  if (ImportacaoItemEntrada) ImportacaoC195->SetImpItemLancEntrada(ImportacaoItemEntrada);
  return true;
}

void TXMLImportNFe::FinalizaObservacoes() {
  if (!ImportacaoC195) return;
  SetDadosC195(false, true);
  SetDadosC195(true, true);
}

}  // namespace escrita
