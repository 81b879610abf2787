// Additional-information codes (E115 and by state), reason codes, IPI classes and service types:
// the consultation by state or by the company's state at a reference, the GIA field joined when
// there is one, the fills of an E115 row, and keys from the server.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/uOKA_BASE_TTABCLASSEIPIDBMGR.h"
#include "core/uOKA_BASE_TTABINFAD52DBMGR.h"
#include "core/uOKA_BASE_TTABINFAD55DBMGR.h"
#include "core/uOKA_BASE_TTABINFAD57DBMGR.h"
#include "core/uOKA_BASE_TTABTIPOSERTFDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Checks the registries of additional-information codes, reason codes, IPI classes and service
// types on a database seeded with three E115 codes and two companies. A consultation takes its
// state from an edit control, either directly or through a company, and a null control lifts the
// filter. The E115 fills take an order from a grid query, look it up in a shared list of existing
// codes and write the result into a row dataset. Later steps of a test often build on the row or
// key left by earlier ones, so their order matters.
class InformacoesAdicionais : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO OKA_BASE_TCAMPOGIAE115 VALUES (4, 'Anexo V.B')");
    // None of these inserts gives a state, so the match by state rests on the letters that open
    // the code, RS or SC.
    c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) "
              "VALUES (1, 4, 'RS000001', 'Com campo')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) "
              "VALUES (2, NULL, 'RS000002', 'Sem campo')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) VALUES (3, 'SC000001', 'SC')");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) VALUES (1, 'Loja RS', 23)");
    // State 26 has no code seeded, which gives the consultation by company its empty case.
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF) VALUES (2, 'Loja SP', 26)");
  }

  // Reads one column of all rows into a set, leaving the cursor at the end. Order and repetitions
  // are lost, so counts are checked separately.
  static std::set<std::string> Codigos(TDAOFactory* prDAO, const char* prCampo) {
    std::set<std::string> w;
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) w.insert(prDAO->FN(prCampo).AsString());
    return w;
  }
};

TEST_F(InformacoesAdicionais, E115ConsultationByCompanyStateOrNoEditAndTheGiaFieldJoinedWhenThere) {
  auto* m = TOKA_BASE_TTABINFAD52MGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(m->GetDataSetName(), "tbOKA_BASE_TTABINFAD52");
  TEdit_Codigo_Search_KVT wEdit(FDono.get());
  TEdit_Date_Padrao_KVT wRef(FDono.get());
  wRef.SetData(EncodeDate(2024, 3, 15));

  // The code type decides how the number is read: as tcEmpresas, 1 is a company whose state 23 is
  // looked up, while as tcUf the 24 further down is the state itself.
  wEdit.SetCodeType(tcEmpresas);
  wEdit.SetValor(1);
  m->GetSelectConsulta(&wEdit, &wRef);
  EXPECT_EQ(Codigos(m, "BDCODINFAD52"), (std::set<std::string>{"RS000001", "RS000002"}));
  for (m->First(); !m->Eof(); m->Next()) {
    EXPECT_EQ(m->FN("BDSIGLAUF").AsString(), "RS");
    // In this consultation BDCBNEF carries the order of the code, row by row.
    EXPECT_EQ(m->FN("BDCBNEF").AsInteger(), m->FN("BDORDEM52").AsInteger());
    // The description of the GIA field, empty for the code that points to none.
    EXPECT_EQ(m->FN("BDCODCAMPOGIARS").AsString(), m->FN("BDORDEM52").AsInteger() == 1 ? "Anexo V.B" : "");
  }
  wEdit.SetValor(2);  // a state without codes
  // The date edit may be null even when a company is given.
  m->GetSelectConsulta(&wEdit, nullptr);
  EXPECT_EQ(m->RecordCount(), 0);

  wEdit.SetCodeType(tcUf);
  wEdit.SetValor(24);
  m->GetSelectConsulta(&wEdit, &wRef);
  EXPECT_EQ(Codigos(m, "BDCODINFAD52"), (std::set<std::string>{"SC000001"}));

  wEdit.SetText("");  // an edit without a code, or no edit: every code
  m->GetSelectConsulta(&wEdit, &wRef);
  EXPECT_EQ(m->RecordCount(), 3);
  m->GetSelectConsulta(nullptr, nullptr);
  EXPECT_EQ(m->RecordCount(), 3);
}

TEST_F(InformacoesAdicionais, E115RowFillsAndTheBenefitCode) {
  auto& c = FBanco.Conexao();
  // A scratch table with the four columns the fills write. It starts with old values so that an
  // overwritten field, a cleared one and an untouched one can be told apart.
  c.ExecSQL("CREATE TABLE TESTE_LINHA_E115 (BDCHAVE INTEGER NOT NULL PRIMARY KEY, BDCODINFAD52 VARCHAR(10), "
            "BDDESC52 VARCHAR(200), BDCBNEF VARCHAR(10), BDCBNEFDESC VARCHAR(200))");
  c.ExecSQL("INSERT INTO TESTE_LINHA_E115 (BDCHAVE, BDCODINFAD52, BDDESC52, BDCBNEF, BDCBNEFDESC) "
            "VALUES (1, 'RS999999', 'antiga', 'B1', 'benefício')");
  auto* wLinha = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTESTE", "TESTE_LINHA_E115", 0, tpTable, "");
  wLinha->Open();
  TObjListaDAOConsulta wLista(FDono.get());
  auto* m = TOKA_BASE_TTABINFAD52MGR::CreateMgr(FDono.get(), false);
  // The list has to be set before the next call, which registers the lookup of existing codes in
  // it.
  m->SetObjListaDaoConsulta(&wLista);
  m->SetDaoOKA_BASE_TTABINFAD52Existentes();
  EXPECT_EQ(wLista.Count(), 1);
  auto* wExistentes = m->DAOOKA_BASE_TTABINFAD52Existentes();
  ASSERT_NE(wExistentes, nullptr);
  EXPECT_EQ(wExistentes->RecordCount(), 3);

  auto* wGrid = TSQLMGR::CreateMgr(FDono.get());
  // rdb$database holds a single row in Firebird, so this yields one row with the constant 2, in
  // place of a grid's selected order.
  wGrid->CommandText("select 2 as BDORDEM52 from rdb$database");
  // Order 2 is found in the lookup, and its code and description replace 'RS999999' and 'antiga'.
  TOKA_BASE_TTABINFAD52MGR::SetDescricoesTTabCODINFAD52(wLinha, wExistentes, wGrid, false);
  EXPECT_EQ(wLinha->FN("BDCODINFAD52").AsString(), "RS000002");
  EXPECT_EQ(wLinha->FN("BDDESC52").AsString(), "Sem campo");
  wGrid->CommandText("select 77 as BDORDEM52 from rdb$database");  // an order the lookup lacks
  // With order 77 absent from the lookup, the description is cleared but the code stays. RS000002
  // below is what the previous fill left, so the two calls cannot be swapped.
  TOKA_BASE_TTABINFAD52MGR::SetDescricoesTTabCODINFAD52(wLinha, wExistentes, wGrid, false);
  EXPECT_EQ(wLinha->FN("BDCODINFAD52").AsString(), "RS000002");
  EXPECT_EQ(wLinha->FN("BDDESC52").AsString(), "");

  // An empty code makes the call do nothing, even though a description is given.
  TOKA_BASE_TTABINFAD52MGR::SetDescricoesCBNEF(wLinha, nullptr, "", "outra");  // nothing changes
  EXPECT_EQ(wLinha->FN("BDCBNEF").AsString(), "B1");
  EXPECT_EQ(wLinha->FN("BDCBNEFDESC").AsString(), "benefício");
  // The quote goes into the field unchanged, neither doubled nor removed.
  TOKA_BASE_TTABINFAD52MGR::SetDescricoesCBNEF(wLinha, nullptr, "RS'02", "Descrição");
  EXPECT_EQ(wLinha->FN("BDCBNEF").AsString(), "RS'02");
  EXPECT_EQ(wLinha->FN("BDCBNEFDESC").AsString(), "Descrição");
}

TEST_F(InformacoesAdicionais, ServerKeysAndTheOtherRegistries) {
  auto* m = TOKA_BASE_TTABINFAD52MGR::CreateMgr(FDono.get(), true);
  // Asking for three keys returns the last of them, so the caller owns k-2 to k. If k were 6, the
  // block would be 4 to 6 and the next single request would give 7.
  const int k = m->GetChave_Servidor(0, 3);
  EXPECT_GT(k, 3);  // above the stored orders, the highest of a block of three
  EXPECT_EQ(m->GetChave_Servidor(0, 1), k + 1);

  auto& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD55 (BDORDEM55, BDCODUF, BDCODINFAD55) VALUES (1, 23, 'RS10')");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD55 (BDORDEM55, BDCODUF, BDCODINFAD55) VALUES (2, 24, 'SC10')");
  auto* m55 = TOKA_BASE_TTABINFAD55MGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(m55->GetDataModuleName(), "dmKVT");
  EXPECT_EQ(TOKA_BASE_TTABINFAD55MGR::CreateMgrFirst0(FDono.get(), false)->GetTypePost(), tpFirst0);
  // State 0 means no filter, so both rows come back.
  m55->GetSelectConsulta(0);
  EXPECT_EQ(m55->RecordCount(), 2);
  m55->GetSelectConsulta(24);
  // The inserts stored only the number 24; the abbreviation is supplied by the consultation.
  EXPECT_EQ(Codigos(m55, "BDSIGLAUF"), (std::set<std::string>{"SC"}));

  c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) VALUES (1, 'RS000001')");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) VALUES (2, 'SC000001')");
  // In a LIKE pattern an underscore matches any character, so without escaping, the search for
  // "R_" below would also return RS000001.
  c.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD57 (BDORDEM57, BDCODAJUR) VALUES (3, 'R_000001')");
  auto* m57 = TOKA_BASE_TTABINFAD57MGR::CreateMgr(FDono.get(), false);
  m57->GetConsulta("RS");
  EXPECT_EQ(Codigos(m57, "BDCODAJUR"), (std::set<std::string>{"RS000001"}));
  m57->GetConsulta("R_");  // a wildcard typed is a character
  EXPECT_EQ(Codigos(m57, "BDCODAJUR"), (std::set<std::string>{"R_000001"}));
  // An empty prefix lists every reason code, including the one with the underscore.
  m57->GetConsulta("");
  EXPECT_EQ(m57->RecordCount(), 3);

  c.ExecSQL("INSERT INTO OKA_BASE_TTABCLASSEIPI VALUES (1, 'A', 'Classe A')");
  auto* mIpi = TOKA_BASE_TTABCLASSEIPIMGR::CreateMgr(FDono.get(), false);
  mIpi->GetConsulta();
  // Read straight after the consultation, without First, so the consultation has to leave the
  // cursor on a row.
  EXPECT_EQ(mIpi->GetDESCCLASSEIPI(), "Classe A");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABTIPOSERTF VALUES (5, 3, 'Serviço de dados')");
  auto* mTf = TOKA_BASE_TTABTIPOSERTFMGR::CreateMgr(FDono.get());
  EXPECT_EQ(mTf->GetDataModuleName(), "dmYKConsulta");
  mTf->GetConsulta();
  EXPECT_EQ(mTf->GetCODEXPSER(), 3);
  // The row must be in edit mode before a setter is used. The new value is visible in the field at
  // once, without a Post.
  mTf->Edit();
  mTf->SetCODEXPSER(4);
  EXPECT_EQ(mTf->FN("BDCODEXPSER").AsInteger(), 4);
}

}  // namespace
