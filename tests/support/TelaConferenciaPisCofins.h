#pragma once
// The host's screen of the PIS/COFINS conference for tests: its company edit, period edits, service
// combo and check boxes (every movement kind and every totals box checked, every filter unchecked),
// handed to one builder, and the readings the tests make of its datasets.

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uSQLRelConfValoresPISCofins.h"

namespace escrita::teste {

// The host's screen: its edits and boxes, handed to one builder.
class TTelaConferencia {
public:
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT* Empresas;
  std::unique_ptr<TSQLRelConfValoresPISCofins> R;

  explicit TTelaConferencia(std::vector<int> prEmpresas, TDateTime prInicio = EncodeDate(2024, 3, 1),
                            TDateTime prFim = EncodeDate(2024, 3, 31)) {
    Empresas = new TEdit_Codigo_Search_KVT(&Dono);
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(std::move(prEmpresas));
    R = std::make_unique<TSQLRelConfValoresPISCofins>(&Dono);
    R->SetEditCodEmp(Empresas);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(prInicio);
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(prFim);
    R->SetDataIni(i);
    R->SetDataFim(f);
    auto* t = new TComboBox(&Dono);
    for (const char* x : {"Ambos", "Emitidos", "Recebidos"}) t->AddItem(x, nullptr);
    t->SetItemIndex(0);
    R->SetTipLan(t);
    for (auto s : {&TSQLRelConfValores::SetEntrada, &TSQLRelConfValores::SetSaida, &TSQLRelConfValores::SetServico,
                   &TSQLRelConfValores::SetDemaisDoc, &TSQLRelConfValores::SetOperacoesImobiliarias,
                   &TSQLRelConfValores::SetReducaoZ})
      ((*R).*s)(Caixa(true));
    for (auto s : {&TSQLRelConfValoresPISCofins::SetImpNotasDifVal, &TSQLRelConfValoresPISCofins::SetImpNotasSemProd,
                   &TSQLRelConfValoresPISCofins::SetImpNotasSemVal, &TSQLRelConfValoresPISCofins::SetTotRedZ,
                   &TSQLRelConfValoresPISCofins::SetNaoImpValZeradoRedZ, &TSQLRelConfValoresPISCofins::SetNotasNatRec,
                   &TSQLRelConfValoresPISCofins::SetNotasDistorcoes, &TSQLRelConfValoresPISCofins::SetMovimentoFiliais,
                   &TSQLRelConfValoresPISCofins::SetSepararSCP, &TSQLRelConfValoresPISCofins::SetLanRET,
                   &TSQLRelConfValoresPISCofins::SetNaoLevaSpedCont})
      ((*R).*s)(Caixa(false));
    for (auto s : {&TSQLRelConfValoresPISCofins::SetTotCST, &TSQLRelConfValoresPISCofins::SetTotCFOP,
                   &TSQLRelConfValoresPISCofins::SetTotCST_CFOP, &TSQLRelConfValoresPISCofins::SetTotNatCreDeb,
                   &TSQLRelConfValoresPISCofins::SetTotNCM, &TSQLRelConfValoresPISCofins::SetTotNCM_CST,
                   &TSQLRelConfValoresPISCofins::SetTotNCM_CST_NatCreDeb})
      ((*R).*s)(Caixa(true));
  }
  TCheckBox_Padrao_KVT* Caixa(bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&Dono);
    c->SetChecked(prMarcada);
    return c;
  }
  std::vector<int> Mestre() const {
    std::vector<int> w;
    TClientDataSet* d = R->GetClientDataSetEmpresa();
    for (d->First(); !d->Eof(); d->Next()) w.push_back(d->AsInteger("BDCODEMP"));
    return w;
  }
  static std::vector<std::string> Colunas(TDAOFactory* prDao) { return prDao->FieldNames(); }
  static std::vector<std::string> Empresas_(TDAOFactory* prDao) {
    std::vector<std::string> w;
    for (prDao->First(); !prDao->Eof(); prDao->Next()) w.push_back(prDao->FN("BDCODEMP").AsString());
    return w;
  }
};

}  // namespace escrita::teste
