// Complements of goods entries on a copy of the template database: the C160 volumes of an exit
// (screen, carrier checks of an import, review query), the C120 import operations numbered on the
// entry, and the C100 complement (freight indicator, key, abatement, bindings of both sides).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace complementos_c100_test {

class ComplementosC100 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  template <class T>
  T* Controle() {
    return new T(FDono.get());
  }
};

TEST_F(ComplementosC100, C160StateIndexCarrierKeptAndKey) {
  auto* V = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(FDono.get(), true);
  V->CommandText("select * from OKA_EMP_TMOVSAIVLTRAN where BDCODEMP = 7");
  auto* wUF = Controle<TComboBox>();
  for (int i = 1; i <= 27; ++i) wUF->AddItem("UF " + std::to_string(i), nullptr);
  auto* wTer = Controle<TEdit>();
  auto* wPlaca = Controle<TEdit>();
  auto* wPeso = Controle<TEdit_Numerico_Padrao_KVT>();
  auto* wChave = Controle<TEdit>();
  V->SetFCODUF_MGR(wUF);
  V->SetFCODTER_MGR(wTer);
  V->SetFPLACAID_MGR(wPlaca);
  V->SetFPESOBRUTO_MGR(wPeso);
  V->setEditCHAVE(wChave);
  V->Append();
  V->SetCODEMP(7);
  V->SetCHAVE(15);
  V->SetCODTER(45);
  V->SetCODUF(26);
  V->SetPLACAID("ABC1D23");
  V->SetPESOBRUTO(1234.5);
  V->Post();
  V->CarregarDados();
  EXPECT_EQ(wUF->ItemIndex(), 25);
  EXPECT_EQ(wTer->Text(), "45");
  EXPECT_EQ(wPlaca->Text(), "ABC1D23");
  EXPECT_EQ(wPeso->GetValorCurr(), Currency::Parse("1234.5"));
  // The carrier emptied on screen keeps the stored one; the state goes back as its code; an empty
  // key edit saves 0.
  wTer->SetText("");
  V->SetDados();
  V->Post();
  EXPECT_EQ(V->GetCODTER(), 45);
  EXPECT_EQ(V->GetCODUF(), 26);
  EXPECT_EQ(V->GetCHAVE(), 0);
  EXPECT_DOUBLE_EQ(V->GetPESOBRUTO(), 1234.5);
  wTer->SetText("46");
  wUF->SetItemIndex(-1);
  V->SetDados();
  V->Post();
  EXPECT_EQ(V->GetCODTER(), 46);
  EXPECT_EQ(V->GetCODUF(), 0);
}

TEST_F(ComplementosC100, C160CarrierChecksOfAnImport) {
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (45, 'Transportadora')");
  auto* V = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(FDono.get(), true, true);
  ASSERT_NE(V->FindField("bdALTCODTER"), nullptr);
  ASSERT_NE(V->FindField("bdCNPJ"), nullptr);
  std::unique_ptr<TTERCEIROMGR> wStaged(TTERCEIROMGR::CreateMgr(nullptr, true));
  wStaged->CommandText("select first 0 t.*, cast(null as integer) as BDEDITCHAVE from TTERCEIRO t");
  wStaged->Append();
  wStaged->FN("BDCODTER").SetAsInteger(900);
  wStaged->FN("BDEDITCHAVE").SetAsInteger(47);
  wStaged->Post();
  V->SetDaoTerceiros(wStaged.get());
  struct {
    const char* Nome;
    int CodTer;
    int Alt;
    bool Aviso;
  } wCasos[] = {
      {"registered", 45, 0, false},
      {"staged by the import", 47, 0, false},
      {"unknown", 46, 0, true},
      {"no carrier", 0, 0, false},
  };
  for (const auto& c : wCasos) {
    TInconsistencias_KVT wLista(nullptr);
    V->Append();
    V->SetCODEMP(7);
    V->SetCHAVE(15);
    V->SetCODTER(c.CodTer);
    V->FN("bdALTCODTER").SetAsInteger(c.Alt);
    V->Post();
    V->GetInconsistenciaRegistroDAO(&wLista);
    ASSERT_EQ(wLista.Count(), c.Aviso ? 1 : 0) << c.Nome;
    if (c.Aviso) { EXPECT_EQ(wLista.Items(0).FMensagem, "C160 - chave '15': participante não existente na base!"); }
    V->Delete();
  }
  // A carrier the import changed goes to the review's registry, which is not narrowed: no warning.
  TObjListaDAOConsulta wConsulta(FDono.get());
  V->SetObjListaDaoConsulta(&wConsulta);
  TInconsistencias_KVT wLista(nullptr);
  V->Append();
  V->SetCODEMP(7);
  V->SetCHAVE(15);
  V->SetCODTER(46);
  V->FN("bdALTCODTER").SetAsInteger(1);
  V->Post();
  V->GetInconsistenciaRegistroDAO(&wLista);
  EXPECT_EQ(wLista.Count(), 0);
  // The review's registry holds the import's participants: a changed carrier among them passes;
  // one missing from them is reported (staged or not: the staged check does not run).
  TTERCEIROMGR* wRegistro = TTERCEIROMGR::CreateMgr(FDono.get(), false);
  wRegistro->CommandText("select * from TTERCEIRO where BDCODTER = 45");
  wConsulta.Add(wRegistro);
  for (const auto& [wCodTer, wAviso] : {std::pair{45, false}, std::pair{46, true}, std::pair{47, true}}) {
    TInconsistencias_KVT wAvisos(nullptr);
    V->Edit();
    V->SetCODTER(wCodTer);
    V->Post();
    V->GetInconsistenciaRegistroDAO(&wAvisos);
    ASSERT_EQ(wAvisos.Count(), wAviso ? 1 : 0) << wCodTer;
    if (wAviso) {
      EXPECT_EQ(wAvisos.Items(0).FMensagem, "C160 - chave '15': participante não existente na base ou inconsistente!");
    }
  }
  // The review query of a bulk session: type 7, lines separated by carriage returns.
  auto* B = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(B->GetTableName(), "TMP_OKA_EMP_TMOVSAIVLTRAN_TEMP");
  const std::string wSQL = B->GetSQLInconsistencias();
  EXPECT_NE(wSQL.find("I.BDTIPOINCON = 7"), std::string::npos);
  EXPECT_NE(wSQL.find("('C160 - Chave '||I.BDCHAVE||': '||INCO.BDDESCRICAO) BDDESCRICAO,\r"), std::string::npos);
  EXPECT_EQ(Con().ValorSQL("select count(*) from TCOMMIT_IMP_SAIDA_TABELAS where BDTABELA in "
                           "('OKA_EMP_TMOVSAIVLTRAN', 'OKA_EMP_TC100SAI')")
                .AsInteger(),
            2);
}

TEST_F(ComplementosC100, C120DocumentsTypedOnTheEntryAreNumbered) {
  auto* C = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(FDono.get(), true);
  EXPECT_EQ(C->GetTypePost(), tpMemory);
  EXPECT_EQ(C->GetOrderField(), "BDORDEMOPIMP");
  C->CommandText("select * from OKA_EMP_TMOVENTOPIMP where BDCODEMP = 7 and BDCHAVE = 15");
  for (const char* wDoc : {"DI-1", "DI-2", "DSI-3"}) {
    C->Append();
    C->SetCODEMP(7);
    C->SetCHAVE(15);
    C->SetCODDOCIMP(0);
    C->SetNUMDOCIMP(wDoc);
    C->SetVLRPAGOPIS(1.5);
    C->Post();
  }
  std::vector<int> wOrdens;
  for (C->First(); !C->Eof(); C->Next()) wOrdens.push_back(C->GetORDEMOPIMP());
  EXPECT_EQ(wOrdens, (std::vector<int>{1, 2, 3}));
  auto* I = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(FDono.get(), true, true);
  EXPECT_EQ(I->GetTypePost(), tpIntegracao);
  EXPECT_EQ(I->GetOrderField(), "");
}

TEST_F(ComplementosC100, C100FreightIndicatorKeyAndAbatement) {
  auto* C = TOKA_EMP_TC100SAIMGR::CreateMgr(FDono.get(), true);
  C->CommandText("select * from OKA_EMP_TC100SAI where BDCODEMP = 7");
  auto* wInd = Controle<TComboBox_Loockup_Padrao_KVT>();
  for (int i = 0; i <= 2; ++i) wInd->AddItemChave("Frete " + std::to_string(i), Variant(i));
  auto* wAbat = Controle<TEdit_Numerico_Padrao_KVT>();
  auto* wChave = Controle<TEdit>();
  C->SetINDFRETE_MGR(wInd);
  C->SetVLRABATNT_MGR(wAbat);
  C->setEditCHAVE(wChave);
  // Empty indicator: item 1 while the complement is being inserted, item 0 otherwise.
  C->Append();
  C->SetCODEMP(7);
  C->SetCHAVE(15);
  C->CarregarDados();
  EXPECT_EQ(wInd->ItemIndex(), 1);
  EXPECT_EQ(C->GetValorInicialCombobox(), "Frete 1");
  C->Post();
  C->CarregarDados();
  EXPECT_EQ(wInd->ItemIndex(), 0);
  // A stored indicator selects its item.
  C->Edit();
  C->SetINDFRETE(Variant(2));
  C->Post();
  C->CarregarDados();
  EXPECT_EQ(wInd->ItemIndex(), 2);
  // Saving: the selected value, key 0 for an empty key edit, the abatement at four decimals.
  wInd->SetItemIndex(1);
  wAbat->SetText("1,23456");
  C->SetDados();
  C->Post();
  EXPECT_EQ(C->GetINDFRETE().AsInteger(), 1);
  EXPECT_EQ(C->GetCHAVE(), 0);
  EXPECT_EQ(C->GetVLRABATNT(), Currency::Parse("1.2346"));
  // Nothing chosen: the indicator is emptied.
  wInd->SetItemIndex(-1);
  C->SetDados();
  C->Post();
  EXPECT_TRUE(C->GetINDFRETE().IsNull());
}

TEST_F(ComplementosC100, C100BindingsByMode) {
  // Outside import mode: the table itself, no structure query, no session.
  auto* S = TOKA_EMP_TC100SAIMGR::CreateMgr(FDono.get(), false, false, true);
  EXPECT_EQ(S->GetTableName(), "OKA_EMP_TC100SAI");
  EXPECT_FALSE(S->Active());
  EXPECT_FALSE(S->GetHugeFileForTpIntegracao());
  EXPECT_EQ(S->GetDataModuleName(), "dmYKEmpresaConsulta");
  auto* I = TOKA_EMP_TC100SAIMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_TRUE(I->Active());
  EXPECT_NE(I->FindField("bdTROCAINDFRETE"), nullptr);
  EXPECT_NE(I->FindField("bdCHAVESPED"), nullptr);
  auto* B = TOKA_EMP_TC100SAIMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_EQ(B->GetTableName(), "TMP_OKA_EMP_TC100SAI_TEMP");
  EXPECT_EQ(B->GetPacketRecords(), 2000);
  auto* E = TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(E->GetTableName(), "OKA_EMP_TC100ENT");
  EXPECT_EQ(E->GetTipoAgregacaoTreeView(), 2);
  EXPECT_EQ(E->GetFieldsContainerName(), "FCC100");
  EXPECT_NE(E->FindField("bdTROCAINDFRETE"), nullptr);
  EXPECT_FALSE(TOKA_EMP_TC100ENTMGR::CreateMgr(FDono.get(), true, false)->Active());
}

}  // namespace complementos_c100_test
}  // namespace escrita
