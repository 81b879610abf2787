#pragma once
// Test support of the import tests: the entry notes of an import run, staged as an importer stages
// them (header and one product line of 100.00 through the module's writers, access key
// "3524<number>") with the registries they need, and a review whose check finds note 666 inconsistent, as a module check marks
// its rows (an entries node staged in its session: the staged row).

#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"

namespace escrita::teste {

// The city, companies 1 and 2, the supplier (code 45, CNPJ 12.345.678/0001-90) and model 55 the
// notes name.
inline void CadastrosNotasEntrada(TConexaoBanco& prCon) {
  prCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
  prCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
  prCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
                "'12.345.678/0001-90', 3550308)");
  prCon.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
}

class TNotasEntradaTeste {
public:
  explicit TNotasEntradaTeste(TComponent* prOwner) {
    H = TLancamentoEntradaMGR::CreateMgr(prOwner, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    H->SetDescricaoTreeViewImportacao(nodo::cEntradas);
    FCab = new TImportacaoLancamentoEntrada(prOwner);
    FCab->SetDAOLancamento(H);
    FItem = new TImportacaoItemLancamentoPadrao(prOwner);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
  }

  void Nota(int prEmp, int prNumero) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetRefLanLay(202403);
    FCab->SetChaveNFeLay("3524" + std::to_string(prNumero));
    FCab->SetRegistro(false, false);
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(wChave);
    FItem->SetCodNatLay(5102000);
    FItem->SetVlrContabLay(Currency::Parse("100"));
    FItem->SetRegistro(false, false, false, false);
    FItem->SetValorNota(false);
    I->Post();
    FItem->InsertKey();
  }

  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;

private:
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TImportacaoItemLancamentoPadrao* FItem = nullptr;
};

class TRevisaoMarcaNota666 : public TUtilImportacao_Padrao_YK_Treeview {
public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;

protected:
  void GetAposInconsistencia() override {
    TUtilImportacao_Padrao_YK_Treeview::GetAposInconsistencia();
    for (TDAOFactory* d : GetListaDAO()) {
      // Staged in a session: the row in its session table, as the server's check of a session marks
      // a staged exit.
      if (d->GetHugeFileForTpIntegracao() && d->ClassNameIs("TLancamentoEntradaMGR")) {
        d->Conexao().ExecSQL("UPDATE TMP_OKA_EMP_TMOVENT_TEMP SET BDINCONSISTENTE = 1 WHERE BDSESSAO = " +
                             std::to_string(d->GetSessaoImp()) + " AND BDNUMDOCINI = 666");
        continue;
      }
      for (d->First(); !d->Eof(); d->Next())
        if (d->FN("BDNUMDOCINI").AsInteger() == 666) {
          const TListaPK wPK = d->GetObjListaPK();
          GetInconsistencias()->Add_Erro("Nota 666: participante sem inscrição", false, &wPK);
          SetDAOBDInconsistente(d, 1);
        }
    }
  }
};

}  // namespace escrita::teste
