// Registries of the municipal ISS declarations: per-item rows that keep their stored legal basis or
// benefit when the edit is empty, the listing of legal bases, the text flags, the server numbers and
// the code searches of the five registry kinds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxdata/iss/uRegistrosISS.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace registrosiss_test {

// A code edit that counts its lookups.
class EditPesquisaContada_RegISS : public TEdit_Codigo_Search_KVT, public IEditCodigoPesquisa {
public:
  using TEdit_Codigo_Search_KVT::TEdit_Codigo_Search_KVT;
  // Only counts the call and leaves the text and the database alone, so FPesquisas tells whether a
  // DAO asked for a lookup, and any change of the text must come from the DAO itself.
  void Search() override { ++FPesquisas; }
  int FPesquisas = 0;
};

// Gives each test its own database and its own component owner. Members are destroyed in reverse
// order, so FDono goes while FBanco still exists; swapping the two declarations would leave the
// owner and its DAOs outliving the database.
class RegistrosISS : public ::testing::Test {
protected:
  // The legal bases go in as orders 20, 10 and 30, so an ordered listing cannot pass by insertion
  // order. BDORDEM and BDCODIGO differ in each row, which shows which of them a search uses: 10
  // finds "Imunidade", whose BDCODIGO is 1. The row of city 9999 is the one a condition on city
  // 2408 must drop.
  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("insert into OKA_BASE_TCADBASELEGAL (BDORDEM, BDCODIGO, BDCIDADE, BDTIPO, BDDESCRICAO) "
              "values (20, 2, 2408, 'LEI', 'Isenção de templos')");
    c.ExecSQL("insert into OKA_BASE_TCADBASELEGAL (BDORDEM, BDCODIGO, BDCIDADE, BDTIPO, BDDESCRICAO) "
              "values (10, 1, 2408, 'LC', 'Imunidade')");
    c.ExecSQL("insert into OKA_BASE_TCADBASELEGAL (BDORDEM, BDCODIGO, BDCIDADE, BDTIPO, BDDESCRICAO) "
              "values (30, 3, 9999, 'DEC', 'Outra cidade')");
    c.ExecSQL("insert into OKA_BASE_TBENEFICIOFISCAL (BDORDEMBENEFICIO, BDCODBENEFICIO, BDDESCRICAO) "
              "values (4, 'B04', 'Redução de base')");
  }

  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
};

TEST_F(RegistrosISS, ItemRowsKeepTheStoredCodeWhenTheEditIsEmpty) {
  auto* wBase = TOKA_EMP_TBASELEGALISSMGR::CreateMgr(FDono.get(), true);
  auto* wBenef = TOKA_EMP_TBENEFICIOFISCALISSMGR::CreateMgr(FDono.get(), true);
  EditPesquisaContada_RegISS wEditBase(FDono.get()), wEditBenef(FDono.get());
  TEdit wEmp(FDono.get()), wChave(FDono.get()), wOrdem(FDono.get());
  wEmp.SetText("1");
  wChave.SetText("50");
  wOrdem.SetText("3");
  wBase->SetCODBASELEGALMGR(&wEditBase);
  wBenef->SetCODBENEFICIOFISCAL_MGR(&wEditBenef);
  // Both managers are wired through their common base class, so they share the company, key and
  // order edits; only the code edit set above belongs to each kind.
  for (TDadosMovSerItensISSPadraoDBMgr* d : std::vector<TDadosMovSerItensISSPadraoDBMgr*>{wBase, wBenef}) {
    d->SetEditCODEMP(&wEmp);
    d->SetEditCHAVE(&wChave);
    d->SetEditORDEM(&wOrdem);
    d->CommandText("select * from " + d->GetTableName() + " where BDCODEMP = 1 and BDCHAVE = 50", eaOpen);
  }

  // A new row with an empty edit keeps the column empty.
  wBase->Append();
  // SetDados copies the edits into the pending row, so it needs the Append or Edit before it. The
  // empty code edit leaves the column null, not 0, while the order still arrives as 3 from wOrdem.
  wBase->SetDados();
  EXPECT_TRUE(wBase->FieldByName("BDCODBASELEGAL").IsNull());
  EXPECT_EQ(wBase->GetORDEM(), 3);
  wEditBase.SetText("20");
  // A second SetDados on the same pending row picks up the new text, so the null of the first call
  // becomes 20 before Post stores it.
  wBase->SetDados();
  wBase->Post();
  wBenef->Append();
  wEditBenef.SetText("4");
  wBenef->SetDados();
  wBenef->Post();

  // Empty or 0: the stored code stays.
  for (const char* wTexto : {"", "0"}) {
    // The same two rows are edited twice, first with "" and then with "0". Had either text been
    // written, the columns would end as null or 0 instead of the 20 and 4 posted above.
    wEditBase.SetText(wTexto);
    wEditBenef.SetText(wTexto);
    wBase->Edit();
    wBase->SetDados();
    wBase->Post();
    wBenef->Edit();
    wBenef->SetDados();
    wBenef->Post();
  }
  auto& c = FBanco.Conexao();
  // Reads through a separate statement, so the check sees what was posted and not the managers'
  // buffers. The two kinds keep their code in different columns, BDCODBASELEGAL and
  // BDORDEMBENEFICIO.
  EXPECT_EQ(c.ValorSQL("select BDCODBASELEGAL from OKA_EMP_TBASELEGALISS where BDCHAVE = 50").AsInteger(), 20);
  EXPECT_EQ(c.ValorSQL("select BDORDEMBENEFICIO from OKA_EMP_TBENEFICIOFISCALISS where BDCHAVE = 50").AsInteger(), 4);

  // Back to the screen: a stored code goes to the edit and is looked up; 0 leaves the edit alone.
  wEditBase.SetText("");
  wBase->CarregarDados();
  EXPECT_EQ(wEditBase.Text(), "20");
  // The count starts at 0 and nothing before resets it, so 1 also proves that none of the earlier
  // SetText and SetDados calls searched.
  EXPECT_EQ(wEditBase.FPesquisas, 1);
  wBase->Edit();
  // The 0 exists only in the pending edit; the Cancel at the end drops it and the stored 20 stays.
  wBase->SetCODBASELEGAL(0);
  // 77 differs from both the stored code and an empty text, so overwriting the edit and clearing
  // it would each be noticed.
  wEditBase.SetText("77");
  wBase->CarregarDados();
  EXPECT_EQ(wEditBase.Text(), "77");
  EXPECT_EQ(wEditBase.FPesquisas, 1);
  wBase->Cancel();
}

TEST_F(RegistrosISS, ListingsFlagsAndServerNumbers) {
  auto* wReg = TOKA_BASE_TCADBASELEGALMGR::CreateMgr(FDono.get(), false);
  wReg->GetBaseLegal();
  ASSERT_EQ(wReg->RecordCount(), 3);
  std::vector<int> wOrdens;
  for (wReg->First(); !wReg->Eof(); wReg->Next()) wOrdens.push_back(wReg->GetORDEM());
  // Without a condition all cities are listed, sorted by BDORDEM although the rows were inserted
  // as 20, 10, 30.
  EXPECT_EQ(wOrdens, (std::vector<int>{10, 20, 30}));

  // A typed condition: a quote in a typed text stays a value.
  TTextoSQL wCond("BDCIDADE = ");
  wCond << 2408 << " and BDTIPO <> ";
  // Literal adds the text as one quoted value. Neither row of city 2408 has that type, so both are
  // listed; if the quote ended the value, the "or" would be true for each row and the count would
  // be 3.
  wCond.Literal("x' or '1'='1");
  wReg->GetBaseLegal(wCond);
  EXPECT_EQ(wReg->RecordCount(), 2);

  auto* wBenef = TOKA_BASE_TBENEFICIOFISCALMGR::CreateMgr(FDono.get(), false);
  wBenef->GetBeneficioFiscal();
  EXPECT_EQ(wBenef->RecordCount(), 1);

  auto* wSoc = TOKA_BASE_TSOCIEDADE_ISMGR::CreateMgr(FDono.get(), true);
  // No row matches the null city, so the dataset opens empty but with its columns, ready for the
  // Append below.
  wSoc->CommandText("select * from OKA_BASE_TSOCIEDADE_ISSUNI where BDCODCID is null", eaOpen);
  // The number is requested before the Append and then stored by hand as BDORDEM; the request
  // alone adds no row to this listing.
  const int wOrdem = wSoc->GetChaveServidor(2408, 0, 1);
  EXPECT_GT(wOrdem, 0);
  wSoc->Append();
  wSoc->SetCODCID(2408);
  wSoc->SetORDEM(wOrdem);
  wSoc->SetHABILITADOS_Bool(false);
  wSoc->SetTPCALCULO(tcuFaixa);
  wSoc->SetVALORISS(Currency::Parse("123.45"));
  wSoc->Post();
  // The flag is kept as the text FALSE, not as a number or a database boolean. The statement needs
  // no condition because this is the only row of the table.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select BDHABILITADOS from OKA_BASE_TSOCIEDADE_ISSUNI").AsString(), "FALSE");
  EXPECT_FALSE(wSoc->GetHABILITADOS_Bool());
  EXPECT_EQ(TOKA_BASE_TSOCIEDADE_IS::GetDescricaoTipoCalculo(wSoc->GetTPCALCULO()), "FAIXA");
  EXPECT_EQ(TOKA_BASE_TSOCIEDADE_IS::GetDescricaoTipoCalculo(tcuFuncionario), "FUNCIONÁRIO");
  // Another city never receives a number already issued.
  EXPECT_GT(wSoc->GetChaveServidor(3550, 0, 1), wOrdem);

  auto* wFunc = TOKA_EMP_TCADFUNCIONARIO_ISMGR::CreateMgr(FDono.get(), true);
  const int wChave = wFunc->GetChaveServidor(1, 0, 2);
  // Only a lower bound is checked: with 2 as the last argument the number returned may not be
  // below 2.
  EXPECT_GE(wChave, 2);
  EXPECT_EQ(TOKA_BASE_TCADBASELEGALMGR::CreateMgr(FDono.get(), true)->GetChaveServidor(0, 1) > 0, true);
  // This factory differs from CreateMgr in the post type it leaves on the DAO, which is what the
  // check reads.
  EXPECT_EQ(TOKA_EMP_TBASELEGALISSMGR::CreateMgrFirst0(FDono.get(), true)->GetTypePost(), tpFirst0);
}

TEST_F(RegistrosISS, CodeSearchesOfTheRegistries) {
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into OKA_BASE_TSOCIEDADE_ISSUNI (BDCODCID, BDORDEM, BDPERIODO) values (2408, 5, 2024)");
  c.ExecSQL("insert into OKA_EMP_TCADFUNCIONARIO_ISSUNI (BDCODEMP, BDCHAVE, BDNOME) values (1, 6, 'Ana Souza')");
  c.ExecSQL("insert into OKA_EMP_TCADFACORING (BDCODEMP, BDORDEM, BDCODTER) values (1, 7, 40)");
  // This one legal-base DAO is passed to the searches of all five kinds, so the table searched
  // follows from the kind and not from the DAO's own class.
  auto* wDao = TOKA_BASE_TCADBASELEGALMGR::CreateMgr(FDono.get(), false);

  // One kind of search: a code that exists, the description it yields and the message for a code
  // that does not. Two kinds expect an empty description even when found, so a caller must rely on
  // the returned bool.
  struct Caso {
    TTypeCodeYK Tipo;
    int Achado;
    std::string Descricao;
    std::string Mensagem;
  };
  const Caso cCasos[] = {
      {tcBaseLegal, 10, "Imunidade", "Base legal não cadastrada! F4 para cadastrar."},
      {tcBeneficioFiscal, 4, "Redução de base", "Benefício fiscal não cadastrado!"},
      {tcUniprofissional, 5, "", "ISS Sociedade Uniprofissional não cadastrado! F4 para cadastrar."},
      {tcFuncionariosUni, 6, "Ana Souza", "Funcionário da Sociedade Uniprofissional não cadastrado! F4 para cadastrar."},
      {tcFactoring, 7, "", "Factoring não cadastrado! F4 para cadastrar."},
  };
  std::string wDescricao, wMensagem;
  for (const Caso& k : cCasos) {
    SCOPED_TRACE(k.Mensagem);
    // The output strings are shared by all passes. From the second pass on, wMensagem still holds
    // the previous kind's failure text, so finding it empty proves that a successful search clears
    // it.
    EXPECT_TRUE(PesquisaRegistroISS(k.Tipo, *wDao, k.Achado, 1, wDescricao, wMensagem));
    EXPECT_EQ(wDescricao, k.Descricao);
    EXPECT_EQ(wMensagem, "");
    EXPECT_FALSE(PesquisaRegistroISS(k.Tipo, *wDao, 999, 1, wDescricao, wMensagem));
    EXPECT_EQ(wMensagem, k.Mensagem);
  }
  // Per-company registries look only in the company's rows.
  EXPECT_FALSE(PesquisaRegistroISS(tcFuncionariosUni, *wDao, 6, 2, wDescricao, wMensagem));
  EXPECT_FALSE(PesquisaRegistroISS(tcFactoring, *wDao, 7, 2, wDescricao, wMensagem));
  // A kind without a registry yields a null pointer, which callers have to test before use.
  EXPECT_EQ(GetPesquisaRegistroISS(tcNenhum_Codigo), nullptr);
}

TEST_F(RegistrosISS, ItemScreens) {
  std::vector<std::string> wTelas;
  // The order matters: the names are compared with the screens in the order in which the two Show
  // calls below open them.
  const std::vector<std::string> cNomes = {"TfrDadosMovSerItensBaseLegal", "TfrDadosMovSerItensBeneficioFiscal"};
  for (const auto& n : cNomes)
    TPackagesUtil::RegistraTela(n, [&](const TPedidoTela& p) { wTelas.push_back(p.FNomeClasse); });
  auto* wMestre = TOKA_EMP_TBASELEGALISSMGR::CreateMgr(FDono.get(), true);
  auto* wBase = TOKA_EMP_TBASELEGALISSMGR::CreateMgr(FDono.get(), true);
  auto* wBenef = TOKA_EMP_TBENEFICIOFISCALISSMGR::CreateMgr(FDono.get(), true);
  // Joins both item DAOs to the master before its row is appended, so they are shown as parts of a
  // master with a pending row.
  wMestre->AddAggregateDAO({wBase, wBenef});
  wMestre->CommandText("select * from OKA_EMP_TBASELEGALISS where BDCODEMP is null", eaOpen);
  wMestre->Append();
  wBase->Show(nullptr);
  wBenef->Show(nullptr);
  EXPECT_EQ(wTelas, cNomes);
  wMestre->Cancel();
  // The handlers hold a reference to the local wTelas. They must be removed before the test
  // returns, or a later Show of these screens would write to a destroyed vector.
  for (const auto& n : cNomes) TPackagesUtil::RegistraTela(n, nullptr);
}

}  // namespace registrosiss_test
