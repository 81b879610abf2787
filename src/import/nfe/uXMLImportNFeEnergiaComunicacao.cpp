// The SPED rows of the electricity (model 66) and communication (model 62) notes of an NF-e run:
// the run's C500/C590/D500/D590 managers and writers (entries hang on the entry headers, exits on
// the exit headers in the run's session) and the per-note and per-line calls of the complements
// unit. The C510/D510 rows go into the children of the exit product-line manager.

#include <string>

#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TC590TOT.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/nfe/uComplementosNF3eNFCom.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovItemC590.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TXMLImportNFe::CriaDAOEnergiaComunicacao() {
  auto wGuarda = [this](auto* prObjeto) {
    FCriadosSped.emplace_back(prObjeto);
    return prObjeto;
  };
  // Entries: under the entry headers, written with them by the review.
  C500EntDAO = TOKA_EMP_TC500ENTDBMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  C590EntDAO = TOKA_EMP_TC590TOTENTMGR::CreateMGR(LancamentoEntradaDAO, true, true);
  D500EntDAO = TOKA_EMP_TD500ENTDBMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  D590EntDAO = TOKA_EMP_TD590TOTENTMGR::CreateMGR(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO({C500EntDAO, C590EntDAO, D500EntDAO, D590EntDAO});
  // Exits: in the exits' import session, flushed with their headers.
  C500SaiDAO = TOKA_EMP_TC500SAIDBMGR::CreateMgr(LancamentoSaidaDAO, true, true, true);
  D500SaiDAO = TOKA_EMP_TD500SAIDBMGR::CreateMgr(LancamentoSaidaDAO, true, true, true);
  LancamentoSaidaDAO->AddAggregateDAO({C500SaiDAO, D500SaiDAO});
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(C500SaiDAO), static_cast<TDAOFactory*>(D500SaiDAO)})
    if (d->GetHugeFileForTpIntegracao()) d->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());

  auto* c500e = wGuarda(new TImportacaoC500Ent(this));
  c500e->SetDAOC500(C500EntDAO);
  c500e->SetDAOLancPadrao(LancamentoEntradaDAO);
  auto* c500s = wGuarda(new TImportacaoC500Sai(this));
  c500s->SetDAOC500(C500SaiDAO);
  c500s->SetDAOLancPadrao(LancamentoSaidaDAO);
  auto* c590 = wGuarda(new TImportacaoMovItemEntC590(this));
  c590->SetDAOC590(C590EntDAO);
  c590->SetImportacaoMovItemEnt(ImportacaoItemEntrada);
  auto* d500e = wGuarda(new TImportacaoD500Ent(this));
  d500e->SetDAOD500(D500EntDAO);
  d500e->SetDAOLancPadrao(LancamentoEntradaDAO);
  auto* d500s = wGuarda(new TImportacaoD500Sai(this));
  d500s->SetDAOD500(D500SaiDAO);
  d500s->SetDAOLancPadrao(LancamentoSaidaDAO);
  auto* d590 = wGuarda(new TImportacaoMovItemEntD590(this));
  d590->SetDAOD590(D590EntDAO);
  d590->SetImportacaoMovItemEnt(ImportacaoItemEntrada);

  ComplementosNF3eNFCom = wGuarda(new TComplementosNF3eNFCom(this));
  ComplementosNF3eNFCom->SetC500(c500e, c500s);
  ComplementosNF3eNFCom->SetC590(c590);
  ComplementosNF3eNFCom->SetD500(d500e, d500s);
  ComplementosNF3eNFCom->SetD590(d590);
  ComplementosNF3eNFCom->SetInconsistencias(GetInconsistenciasKVT());
  ComplementosNF3eNFCom->SetSessao(LancamentoSaidaDAO->GetSessaoImp());
  ComplementosNF3eNFCom->SetNaturezaTela(FCodNat);
}

std::string TXMLImportNFe::ModeloEnergiaComunicacao() const {
  const std::string m = FNodeNF_ide ? Trim(FNodeNF_ide->GetNodeValueByName_Str("mod")) : std::string();
  return m == "66" || m == "62" ? m : std::string();
}

bool TXMLImportNFe::NotaPermitidaNaTela() {
  const std::string m = FNodeNF_ide ? Trim(FNodeNF_ide->GetNodeValueByName_Str("mod")) : std::string();
  return TComplementosNF3eNFCom::GetModeloNF3e(FModelo == tdNF3e, m, NomeSemPasta(), GetInconsistenciasKVT());
}

void TXMLImportNFe::IniciaEnergiaComunicacao() {
  if (!ComplementosNF3eNFCom) return;
  // The company's state adds the FCP to the ICMS.
  bool wFCP = false;
  if (DAOUF && DAOUF->Active() && !DAOUF->IsEmpty())
    if (TField* f = DAOUF->FindField("BDFCPOP")) wFCP = UpperCase(Trim(f->AsString())) == "TRUE";
  ComplementosNF3eNFCom->SetFCPNaICMS(wFCP);
  ComplementosNF3eNFCom->IniciaDocumento(FNodeNF_InfNfe, FCodEmp, FChaveNota, ModeloEnergiaComunicacao());
}

void TXMLImportNFe::LinhaEnergiaComunicacao(TImportacaoMovProPadrao* prImportacaoMovPro, bool prEntrada) {
  TComplementosNF3eNFCom* C = ComplementosNF3eNFCom;
  const std::string m = ModeloEnergiaComunicacao();
  if (!C || m.empty() || !prImportacaoMovPro || !FCDSProdutos) return;
  TOKA_EMP_TMOVPROPADRAOMGR* P = prImportacaoMovPro->GetDAOMovProd();
  if (!P || P->IsEmpty()) return;
  const TClientDataSet& D = *FCDSProdutos;
  auto* S = dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(P);
  if (m == "66") {
    if (!prEntrada) C->SetDadosC510(D, *P, S ? S->GetDAOC510() : nullptr);
    C->SetDadosC500(D, *P, prEntrada);
  } else {
    C->SetDadosD600(D, *P, prEntrada);
    C->SetDadosD510(D, *P, S ? S->GetDAOD510() : nullptr, FTipoNFe == tnEntrada);
  }
}

std::vector<TDAOFactory*> TXMLImportNFe::ItensEnergiaComunicacaoNaSessao() {
  std::vector<TDAOFactory*> wLista;
  auto* S = ImportacaoMovProSai ? dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(ImportacaoMovProSai->GetDAOMovProd()) : nullptr;
  if (!S) return wLista;
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(S->GetDAOC510()), static_cast<TDAOFactory*>(S->GetDAOD510())})
    if (d && d->GetHugeFileForTpIntegracao()) wLista.push_back(d);
  return wLista;
}

}  // namespace escrita
