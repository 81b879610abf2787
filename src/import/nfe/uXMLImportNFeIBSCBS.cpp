// The IBS/CBS rows of an NF-e's item lines for a side kept without product lines: which sides they
// are, the managers of the rows under the item lines, and one row per product of the note.
#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TXMLImportNFe::TChaveOrdemItem TXMLImportNFe::ChaveOrdemItem(bool prEntrada, int prChave, const std::string& prCFOP) {
  return {prEntrada, prChave, Trim(prCFOP)};
}

void TXMLImportNFe::CriaDAOIBSCBS() {
  auto wGuarda = [this](auto* prObjeto) {
    FCriados.push_back(prObjeto);
    return prObjeto;
  };
  FImportacaoSemProduto = FSemProdutoEnt = FSemProdutoSai = false;
  FListaOrdensItem.clear();
  ImportacaoMovIBSCBSEnt = nullptr;
  ImportacaoMovIBSCBSSai = nullptr;
  if (!LancamentoItemEntradaDAO || !LancamentoItemSaidaDAO || !LancamentoSaidaDAO) return;
  // The company's ICMS SPED configuration and its parameters of product lines at the month.
  TTextoSQL w("SELECT BDCODCONFICMSSPED, BDLANPROENT, BDLANPROSAI FROM SP_CONSULTAEMPRESAS_SIS(");
  w << GetRefMicro() << ", " << FCodEmp << ", 0)";
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  const int wConf = l.empty() || l[0][0].IsNull() ? 0 : l[0][0].AsInteger();
  auto wVerdade = [&](size_t k) { return !l.empty() && !l[0][k].IsNull() && UpperCase(Trim(l[0][k].AsString())) == "TRUE"; };
  // NF3e and NFCom notes imported as such keep no product lines of entries.
  const TComponent* wTela = Owner() ? Owner()->Owner() : nullptr;
  const bool wTelaEnergia = FModelo == tdNF3e || FModelo == tdNFCom ||
                            (wTela && (wTela->ClassNameIs("TfrFiltroImportacaoNF3e") ||
                                       wTela->ClassNameIs("TfrFiltroImportacaoNFCom")));
  FSemProdutoEnt = (wConf <= 0 && !wVerdade(1)) || wTelaEnergia;
  FSemProdutoSai = wConf <= 0 && !wVerdade(2);
  FImportacaoSemProduto = FSemProdutoEnt || FSemProdutoSai;

  // Each such side: the product lines leave the item tree (the writer still builds the item lines
  // from them, nothing keeps them) and the IBS/CBS rows hang below the item lines.
  auto wSemProdutos = [](TLancamentoItemPadraoMGR* prItens) {
    if (TDAOFactory* p = prItens->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR")) prItens->RemoveAggregateDAO(p);
  };
  if (FSemProdutoEnt) {
    wSemProdutos(LancamentoItemEntradaDAO);
    ImportacaoMovIBSCBSEnt = wGuarda(new TImportacaoMovIBSCBSEnt(this));
    auto* d = TOKA_EMP_TMOVENT_IBSCBSMGR::CreateMgr(LancamentoItemEntradaDAO, true, true, false);
    LancamentoItemEntradaDAO->AddAggregateDAO(d);
    ImportacaoMovIBSCBSEnt->SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(d);
  }
  if (FSemProdutoSai) {
    wSemProdutos(LancamentoItemSaidaDAO);
    ImportacaoMovIBSCBSSai = wGuarda(new TImportacaoMovIBSCBSSai(this));
    auto* d = TOKA_EMP_TMOVSAI_IBSCBSMGR::CreateMgr(LancamentoItemSaidaDAO, true, true, false);
    d->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());
    LancamentoItemSaidaDAO->AddAggregateDAO(d);
    ImportacaoMovIBSCBSSai->SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(d);
  }
}

void TXMLImportNFe::CarregaDAOLancamentoSemProduto(bool prEntrada, TImportacaoMovProPadrao*) {
  TImportacaoMovIBSCBS* I = prEntrada ? static_cast<TImportacaoMovIBSCBS*>(ImportacaoMovIBSCBSEnt)
                                      : static_cast<TImportacaoMovIBSCBS*>(ImportacaoMovIBSCBSSai);
  TClientDataSet* D = FCDSProdutos;
  if (!I || !D || D->IsEmpty() || FChaveNota <= 0) return;
  TLancamentoPadraoMGR* H = prEntrada ? static_cast<TLancamentoPadraoMGR*>(LancamentoEntradaDAO)
                                      : static_cast<TLancamentoPadraoMGR*>(LancamentoSaidaDAO);
  if (H && H->GetExisteLancamento() && !H->GetVerificaLancExistente()) return;
  auto M = [D](const char* prCampo) {
    return D->TemCampo(prCampo) ? D->AsCurrency(prCampo) : Currency();
  };
  auto T = [D](const char* prCampo) {
    return D->TemCampo(prCampo) ? Trim(D->AsString(prCampo)) : std::string();
  };
  const Currency cUm(1);
  // The rate applied, when the note gave none below 1 % without a reduction, is the current one.
  auto wAplicada = [&](const std::string& prGrupo, const char* prAplicada, const char* prReducao, const char* prVigente) {
    Currency a = M(prAplicada);
    if (a < cUm && M(prReducao) < cUm && M(prVigente) > Currency()) a = M(prVigente);
    I->SetMoedaLay(prGrupo + "_ALIQ_APLICADA", a);
  };
  int wOrdemLan = 0;
  for (D->First(); !D->Eof(); D->Next()) {
    // Every product counts in the order of the rows; one without a classification gets no row, so
    // nothing of it is set on the writer.
    ++wOrdemLan;
    const std::string wClasse = T("BDIBS_CBS_CODCCLASSTRIB");
    if (wClasse.empty()) continue;
    I->InicianizaVariaveis();
    const auto o = FListaOrdensItem.find(ChaveOrdemItem(prEntrada, FChaveNota, T("bdCFOP")));
    I->SetCODEMPLay(FCodEmp);
    I->SetCHAVELay(FChaveNota);
    I->SetORDEMLay(o == FListaOrdensItem.end() ? 0 : o->second);
    I->SetORDEMLANLay(wOrdemLan);
    if (ClassTribDAO && ClassTribDAO->SearchKey("BDCCLASSTRIB", {Variant(wClasse)})) {
      I->SetCCLASSTRIBLay(StrToIntDef(Trim(ClassTribDAO->CampoTexto("BDCODCCLASSTRIB")), 0));
      I->SetCSTLay(StrToIntDef(Trim(ClassTribDAO->CampoTexto("BDCOD_CST_IBS_CBS")), 0));
    }
    I->SetBASECALCULOLay(M("BDIBS_CBS_BASE"));
    // State and municipal IBS, then CBS: the note's columns of each group.
    const struct {
      const char *Grupo, *Coluna, *Aplicada, *Valor;
    } cGrupos[] = {{"IBS_UF", "BDIBS_UF", "BDIBS_UF_ALIQ_UF", "BDIBS_UF_VALOR_UF"},
                   {"IBS_MUN", "BDIBS_MUN", "BDIBS_MUN_ALIQ_MUNICIP", "BDIBS_MUN_VALOR_MUNICIP"},
                   {"CBS", "BDIBS_CBS", "BDIBS_CBS_ALIQ_CBS", "BDIBS_CBS_VALOR_CBS"}};
    for (const auto& g : cGrupos) {
      const std::string c = g.Coluna, n = g.Grupo;
      I->SetMoedaLay(n + "_ALIQ_VIGENTE", M((c + "_ALIQ_VIGENTE").c_str()));
      I->SetMoedaLay(n + "_ALIQ_DIF", M((c + "_ALIQ_DIF").c_str()));
      I->SetMoedaLay(n + "_DIFERIMENTO", M((c + "_VALOR_DIF").c_str()));
      I->SetMoedaLay(n + "_DEVOLVIDO", M((c + "_VALOR_DEVOL").c_str()));
      I->SetMoedaLay(n + "_REDUCAO", M((c + "_REDUCAO").c_str()));
      wAplicada(n, g.Aplicada, (c + "_REDUCAO").c_str(), (c + "_ALIQ_VIGENTE").c_str());
      I->SetMoedaLay(n + "_VALOR", M(g.Valor));
    }
    // Presumed credits (code "00" is none).
    for (const std::string n : {"IBS", "CBS"}) {
      const std::string c = "BD" + n + "_PRES_";
      if (const std::string wCod = T((c + "COD_CRED").c_str()); wCod != "00") I->SetTextoLay(n + "_COD_CRED_PRES", wCod);
      I->SetMoedaLay(n + "_CRED_PRES_ALIQ", M((c + "ALIQUOTA").c_str()));
      I->SetMoedaLay(n + "_CRED_PRES_VALOR", M((c + "VALOR").c_str()));
      I->SetMoedaLay(n + "_CRED_PRES_SUSP", M((c + "VLR_COND_SUP").c_str()));
    }
    I->SetRegistro();
    if (!prEntrada) CheckWriteLancamentoSaida(false, false);
  }
}

}  // namespace escrita
