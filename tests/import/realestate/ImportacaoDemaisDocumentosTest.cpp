// Import writer of other-document entries: only given values, the DIMOB contract search and its
// messages, the factoring verdict, the installment header list, flags that do not carry over, and
// the read-only contracts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "import/framework/uImportacaoDemaisDocumentos.h"
#include "import/realestate/uCONTRATO_IMOBILIARIODBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Feeds the import writer for other documents one entry at a time and checks the rows it leaves in
// the manager. SetUp seeds the lookup tables and connects the writer to the manager. A test then
// calls Inicio, the setters for the values it wants given, and SetRegistro, which posts the row.
// The writer is reused between rows, so Inicio has to come first to clear the values of the row
// before. The manager stays on the row just written, which is why fields are read straight after
// SetRegistro. Dialogs shown on the way are collected in FRoteiro.
class ImportacaoDemDoc : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  // Declared before FInstala, so it is destroyed after it: members go in reverse order, and
  // FInstala is built on this object.
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  // Both raw pointers are created with FDono as owner; the fixture does not delete them.
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FMgr = nullptr;
  TImportacaoDemaisDocumentos* FW = nullptr;

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDRETPARIRRF) VALUES (1, 'Empresa', 'TRUE')");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (7, 'Fomento', '12.345.678/0001-90')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDDIMOB) VALUES (5, 'Aluguel', 'TRUE')");
    c.ExecSQL("INSERT INTO OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDDIMOB) VALUES (6, 'Outros', 'FALSE')");
    // C1 has one contract with a closing date and one without. C2 has a closing before the
    // operation date and two after it, the later one inserted first, so neither the lowest key nor
    // the first row found gives the right answer. C3 exists only for company 2.
    for (const char* v : {"(1, 10, 'C1', '2024-03-31')", "(1, 11, 'C1', NULL)", "(1, 20, 'C2', '2024-01-31')",
                          "(1, 21, 'C2', '2024-05-31')", "(1, 22, 'C2', '2024-03-31')", "(2, 30, 'C3', NULL)"})
      c.ExecSQL(std::string("INSERT INTO TCONTRATO_IMOBILIARIO (BDCODEMP, BDCHAVE, BDNRCONTRATO, BDDTENCECONTRATO) VALUES ") +
                v);
    c.ExecSQL("INSERT INTO OKA_EMP_TCADFACORING (BDCODEMP, BDORDEM, BDDATAINI, BDCODTER, BDAGRUPARCNPJ, BDMOVIMENTO) "
              "VALUES (1, 1, '2024-01-01', 7, 'FALSE', 0)");
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FMgr = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
    FW = new TImportacaoDemaisDocumentos(FDono.get());
    FW->SetDAOLancamento(FMgr);
  }

  // The date, 15/02/2024, lies between the first two closings of C2, 31/01 and 31/03. A negative
  // type leaves the document type not given.
  void Inicio(int prTipoDoc = -1) {
    FW->InicializaVariaveis();
    FW->SetCODEMP_Lay(1);
    FW->SetDT_OPER_Lay(EncodeDate(2024, 2, 15));
    if (prTipoDoc >= 0) FW->SetCODTIPODOC_Lay(prTipoDoc);
  }

  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const auto& d : FRoteiro.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
};

TEST_F(ImportacaoDemDoc, OnlyGivenValuesAreWritten) {
  Inicio();
  FW->SetCODCSTPIS_Lay(50);
  FW->SetVL_OPER_Lay(Currency::Parse("1234.50"));
  // Zero is a given document number: it must arrive as "0" below, unlike the values never set,
  // which stay null.
  FW->SetNUMDOC_Lay(0);
  FW->SetCodProdArq("P-1");
  FW->SetRegistro(false, false);
  ASSERT_EQ(FMgr->RecordCount(), 1);
  EXPECT_EQ(FMgr->FieldByName("BDCODEMP").AsInteger(), 1);
  EXPECT_EQ(FMgr->FieldByName("BDCODCSTPIS").AsInteger(), 50);
  EXPECT_TRUE(FMgr->FieldByName("BDCODCSTCOF").IsNull());
  EXPECT_EQ(FMgr->FieldByName("BDVL_OPER").AsCurrency(), Currency::Parse("1234.5"));
  EXPECT_TRUE(FMgr->FieldByName("BDVL_BC_PIS").IsNull());
  EXPECT_TRUE(FMgr->FieldByName("BDDESC_DOC_OPER").IsNull());
  EXPECT_TRUE(FMgr->FieldByName("BDCODTER").IsNull());
  EXPECT_TRUE(FMgr->FieldByName("BDINCON").IsNull());
  EXPECT_EQ(FMgr->FieldByName("BDNUMDOC").AsString(), "0");
  EXPECT_EQ(FMgr->FieldByName("BDCODPRODARQ").AsString(), "P-1");
  // The flag was not set, yet it is written as FALSE and not left null.
  EXPECT_EQ(FMgr->FieldByName("BDAUTONOMO").AsString(), "FALSE");
  EXPECT_TRUE(FRoteiro.Dialogos().empty());
}

TEST_F(ImportacaoDemDoc, AnOpenContractWinsElseTheEarliestClosingOnOrAfterTheOperation) {
  Inicio(5);
  FW->SetCHAVECONT_Lay("C1");
  FW->SetRegistro(false, false);
  // Key 10 also covers the date, closing on 31/03/2024, but key 11 has no closing date and is
  // preferred.
  EXPECT_EQ(FMgr->FieldByName("BDCHAVECONT").AsInteger(), 11);
  EXPECT_EQ(FMgr->FieldByName("BDNRCONTRATO").AsString(), "C1");

  Inicio(5);
  FW->SetCHAVECONT_Lay("C2");
  FW->SetRegistro(false, false);
  // Key 20 closed on 31/01, before the operation; of keys 21 (31/05) and 22 (31/03) the earlier
  // closing is taken.
  EXPECT_EQ(FMgr->FieldByName("BDCHAVECONT").AsInteger(), 22);
  EXPECT_TRUE(FRoteiro.Dialogos().empty());

  // Another company's contract is not found; the row is still written.
  Inicio(5);
  FW->SetCHAVECONT_Lay("C3");
  FW->SetRegistro(false, false);
  EXPECT_TRUE(FMgr->FieldByName("BDCHAVECONT").IsNull());
  // No contract number: no message; a type without DIMOB with a number: its message.
  Inicio(5);
  FW->SetRegistro(false, false);
  Inicio(6);
  FW->SetCHAVECONT_Lay("C1");
  FW->SetRegistro(false, false);
  EXPECT_TRUE(FMgr->FieldByName("BDCHAVECONT").IsNull());
  // The dialogs add up over the whole test, so this also shows that the entry without a contract
  // number and the two contracts found gave no message.
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Contrato C3 não encontrado",
                                                   "Tipo de documento não habilitado a opção Dimob para vínculo de contrato"}));
  // The SPED import asks for no contract messages.
  Inicio(5);
  FW->SetNaoImportaContrato(true);
  FW->SetCHAVECONT_Lay("C9");
  FW->SetRegistro(false, false);
  // Still the two messages from before, although C9 is not in the table.
  EXPECT_EQ(FRoteiro.Dialogos().size(), 2u);
  // One row for each of the six SetRegistro calls: a contract that is not found or not allowed
  // does not stop the entry.
  EXPECT_EQ(FMgr->RecordCount(), 6);
}

TEST_F(ImportacaoDemDoc, FactoringVerdicts) {
  struct TCaso {
    std::string CNPJ;
    int TipoOper;
    const char* Veredito;
  } wCasos[] = {
      {"#", 1, "1"},                    // no participant CNPJ
      {"12.345.678/0001-90", 2, "2"},   // acquisitions contract for a revenue
      {"12.345.678/0001-90", 1, "0"},   // acquisitions contract for an acquisition
      {"98.765.432/0001-10", 1, "2"},   // no contract of the participant
  };
  for (const auto& c : wCasos) {
    Inicio();
    FW->SetCNPJ_Lay(c.CNPJ);
    FW->SetIND_OPER_Lay(c.TipoOper);
    // An IOF amount is given in the skipped entry below too, so the null BDINCON there comes from
    // the flag and not from a missing amount.
    FW->setIOF_Lay(Currency::Parse("3.10"));
    FW->SetRegistro(false, false);
    EXPECT_EQ(FMgr->FieldByName("BDINCON").AsString(), c.Veredito) << c.CNPJ << " " << c.TipoOper;
  }
  // The participant of the CNPJ is the registered one.
  EXPECT_EQ(FMgr->FieldByName("BDCODTER").AsInteger(), 0);
  // The manager stands on the fourth row. First and Next lead to the second, whose CNPJ is the one
  // seeded for participant 7.
  FMgr->First();
  FMgr->Next();
  EXPECT_EQ(FMgr->FieldByName("BDCODTER").AsInteger(), 7);
  // Skipped when the company does not validate contracts.
  Inicio();
  FW->SetNAOVALIDACONTRATO(true);
  FW->setIOF_Lay(Currency::Parse("3.10"));
  FW->SetRegistro(false, false);
  EXPECT_TRUE(FMgr->FieldByName("BDINCON").IsNull());
}

TEST_F(ImportacaoDemDoc, AutonomousFlagDoesNotCarryAndPaymentDateOnlyForSuchPayments) {
  Inicio(5);
  FW->SetAUTONOMO_Lay(true);
  FW->SetIND_OPER_Lay(1);
  FW->SetDATAPGTO_Lay(EncodeDate(2024, 2, 20));
  FW->SetRegistro(false, false);
  EXPECT_EQ(FMgr->FieldByName("BDAUTONOMO").AsString(), "TRUE");
  EXPECT_EQ(FMgr->FieldByName("BDDATAPGTO").AsDateTime().Value, EncodeDate(2024, 2, 20).Value);
  // The same payment date is given as before, but the type is not in the table and the autonomous
  // flag is not set again. The TRUE of the first row must not survive Inicio.
  Inicio(99);  // a type absent from the lookup
  FW->SetIND_OPER_Lay(1);
  FW->SetDATAPGTO_Lay(EncodeDate(2024, 2, 20));
  FW->SetRegistro(false, false);
  EXPECT_EQ(FMgr->FieldByName("BDAUTONOMO").AsString(), "FALSE");
  EXPECT_TRUE(FMgr->FieldByName("BDDATAPGTO").IsNull());
}

TEST_F(ImportacaoDemDoc, InstallmentHeadersAreCopiedAndSummedPerEntry) {
  Inicio();
  FW->SetPAGAMENTO_Lay("V");  // cash, and the company does not post installments automatically
  FW->SetVL_OPER_Lay(Currency(100));
  FW->SetRegistro(false, false);
  EXPECT_EQ(FW->SLDadosCabecalho()->Count(), 0);
  Inicio();
  FW->SetPAGAMENTO_Lay("P");
  FW->SetVL_OPER_Lay(Currency(200));
  FW->SetVLR_IR_Lay(Currency(3));
  FW->SetVLR_PIS_RET_Lay(Currency(1));  // the company does not send PIS to the installments
  FW->SetRegistro(false, false);
  ASSERT_EQ(FW->SLDadosCabecalho()->Count(), 1);
  const auto& d = FW->SLDadosCabecalho()->Items(0);
  EXPECT_EQ(d.CODEMP, 1);
  // The header carries the key of the row just posted, which ties the installments to their entry.
  EXPECT_EQ(d.CHAVE, FMgr->FieldByName("BDCHAVE").AsInteger());
  EXPECT_EQ(d.VALORNOTA, Currency(200));
  EXPECT_EQ(d.IR, Currency(3));
  EXPECT_EQ(d.PIS, Currency());

  // From here the list is tested alone, without the writer.
  TStringListImportacao l;
  TDadosCabecalhoSLImportacao a;
  a.CODEMP = 1;
  a.CHAVE = 23;
  a.VALORNOTA = Currency(10);
  l.AddLancamento(a);
  // Same company and key: the value is added to the item already there, 10 + 5 = 15, and no second
  // item appears.
  a.VALORNOTA = Currency(5);
  l.AddLancamento(a);
  TDadosCabecalhoSLImportacao b = a;
  // Company 12 with key 3 and company 1 with key 23 both read "123" when joined without a
  // separator, so this pair shows that the two numbers are compared apart.
  b.CODEMP = 12;
  b.CHAVE = 3;
  l.AddLancamento(b);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.Find(1, 23)->VALORNOTA, Currency(15));
  // Company 12 key 3 is another entry than company 1 key 23.
  EXPECT_EQ(l.Find(12, 3)->VALORNOTA, Currency(5));
}

TEST_F(ImportacaoDemDoc, AnExistingEntryIsEditedWhenAsked) {
  Inicio();
  FW->SetNUMDOC_Lay(44);
  FW->SetCODTER_Lay(7);
  FW->SetVL_OPER_Lay(Currency(1));
  // The second argument asks for the search of an existing entry. The other tests pass false, and
  // there each call adds a row.
  FW->SetRegistro(false, true);
  Inicio();
  FW->SetNUMDOC_Lay(44);
  FW->SetCODTER_Lay(7);
  FW->SetVL_OPER_Lay(Currency(2));
  FW->SetRegistro(false, true);
  // Company, date, document number and participant are the same in both calls, so the second
  // replaces the value 1 by 2 in the one row.
  ASSERT_EQ(FMgr->RecordCount(), 1);
  EXPECT_EQ(FMgr->FieldByName("BDVL_OPER").AsCurrency(), Currency(2));
}

TEST(ContratoImobiliario, ReadOnlyManager) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL(
      "INSERT INTO TCONTRATO_IMOBILIARIO (BDCODEMP, BDCHAVE, BDNRCONTRATO, BDDTENCECONTRATO) VALUES (1, 1, 'X', NULL)");
  // Created without an owner, so the unique_ptr is the one that deletes it.
  std::unique_ptr<TCONTRATO_IMOBILIARIOMGR> m(TCONTRATO_IMOBILIARIOMGR::CreateMgr(nullptr, true));
  EXPECT_TRUE(m->IsReadOnlyModule());
  m->CommandText("SELECT BDCODEMP, BDCHAVE, BDNRCONTRATO, BDDTENCECONTRATO from TCONTRATO_IMOBILIARIO");
  // Read straight after CommandText, with no Open or First: the query leaves the manager on its
  // first row.
  EXPECT_EQ(m->GetNRCONTRATO(), "X");
  EXPECT_TRUE(m->GetDTENCECONTRATO().IsEmpty());
}

}  // namespace
