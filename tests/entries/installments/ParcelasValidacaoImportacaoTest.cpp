// Checks of imported installments: required values, locked periods, installments already stored and
// payments imported above the installment's value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace parcelas_validacao_test {

// Feeds installments and their payments to two linked managers, runs the import check and compares
// the messages it leaves in the inconsistency list. Parcela and Pagamento post rows whose defaults
// share company, key and order, so a test states only what differs. Payments and stored rows are
// put in place before the check that depends on them. Verifica checks the current row, the one
// Parcela posted last, while ExecutaProcessoInconsistencia goes through all the rows. Besides the
// messages, a reported row is recognised by its BDINCONPAG mark.
class ParcelasValidacao_PVI : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Members are initialised in declaration order, so FBanco has to stay above this reference to
  // its connection.
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};
  TInconsistencias_KVT FLista{nullptr};
  TMovParEntMGR* P = nullptr;
  TMovParPgtoEntMGR* B = nullptr;

  void SetUp() override {
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    P = TMovParEntMGR::CreateMgr(&FDono, true, false, true);
    B = TMovParPgtoEntMGR::CreateMgr(&FDono, true, true);
    // The check of P reaches the payments through this link; the tests that compare sums depend on
    // it.
    P->SetMovParPgtoMGR(B);
  }
  void Parcela(const char* prValor, bool prVencimento = true, int prChave = 10, int prEmp = 1,
               const char* prDataLanc = "10/03/2026", int prOrdem = 1) {
    P->Append();
    P->FieldByName("BDCODEMP").SetAsInteger(prEmp);
    P->FieldByName("BDCHAVE").SetAsInteger(prChave);
    P->FieldByName("BDORDEMPAR").SetAsInteger(prOrdem);
    P->FieldByName("BDVALORPAR").SetAsCurrency(Currency::Parse(prValor));
    // Skipping this leaves the due date null, which is how a test asks for the missing date
    // message.
    if (prVencimento) P->FieldByName("BDDATAVENCTOPAR").SetAsDateTime(EncodeDate(2026, 4, 10));
    P->FieldByName("BDNRDOC").SetAsInteger(1234);
    P->FieldByName("BDDATALANC").SetAsString(prDataLanc);
    P->Post();
  }
  void Pagamento(int prCod, const char* prValor, int prChave = 10, int prEmp = 1) {
    B->Append();
    B->SetCODEMP(prEmp);
    B->SetCHAVE(prChave);
    // The order is fixed at 1, so a payment belongs to the installment with the same company and
    // key whose order is 1, the default of Parcela.
    B->SetORDEMPAR(1);
    B->SetCODPGTOPAR(prCod);
    B->SetVALORPGTOPAR(Currency::Parse(prValor));
    B->SetDATAPGTOPAR(EncodeDate(2026, 3, 20));
    B->Post();
  }
  std::vector<std::string> Verifica() {
    // Clearing first means each call returns the messages of its own run only.
    FLista.Clear();
    P->GetInconsistenciaRegistroDAO(&FLista);
    std::vector<std::string> r;
    for (const auto& i : FLista.Itens()) r.push_back(i.FMensagem);
    return r;
  }
  // An empty mark counts as not marked, and so does any value other than 1.
  bool Marcada() { return !P->FieldByName("BDINCONPAG").IsNull() && P->FieldByName("BDINCONPAG").AsInteger() == 1; }
};

// 1234 and 1 are the document number and the order that Parcela writes, so the prefix holds only
// for rows with those defaults.
const std::string cPrefixo_PVI = "Duplicata de entrada documento - 1234, parcela - '1'";

}  // namespace parcelas_validacao_test

using namespace parcelas_validacao_test;

TEST_F(ParcelasValidacao_PVI, NoValueAndNoDueDate) {
  // One row with two problems gives two messages, the value first and the due date second.
  Parcela("0", false);
  EXPECT_EQ(Verifica(), (std::vector<std::string>{cPrefixo_PVI + ": valor da parcela não informada.",
                                                  cPrefixo_PVI + ": data de vencimento não informada."}));
  EXPECT_TRUE(Marcada());
  // An installment that failed is not entered in the list of imported ones. The next row passes
  // and appears as company, key and order: 1|11|1.
  EXPECT_TRUE(B->GetListaParcelasImportadas().empty());
  Parcela("-10", true, 11);  // a negative value is not reported
  EXPECT_EQ(Verifica(), std::vector<std::string>{});
  EXPECT_EQ(B->GetListaParcelasImportadas(), std::vector<std::string>{"1|11|1"});
}

TEST_F(ParcelasValidacao_PVI, LockedPeriodGivesOnlyTheLockMessage) {
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, 'frLancamentoEntrada', '2026-03-01', '2026-03-31')");
  // On 10 March this row falls inside the lock. It also lacks value and due date, so the single
  // message shows that the lock ends the check before those are looked at.
  Parcela("0", false);
  EXPECT_EQ(Verifica(), std::vector<std::string>{cPrefixo_PVI + ": " + WP_NOMEUSUARIO() +
                                                 ", você não tem permissão para gerar ou excluir nesse período, "
                                                 "verifique os bloqueios de lançamentos."});
  EXPECT_TRUE(Marcada());
}

// The check of all the rows reads the locks once: each row still gets the answer of its own company
// and date, and a lock set after the check is seen by the next one.
TEST_F(ParcelasValidacao_PVI, TheWholeCheckAnswersEachRowByItsCompanyAndDate) {
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, 'frLancamentoEntrada', '2026-03-01', '2026-03-31')");
  struct TCaso {
    int Emp;
    const char* Data;
    bool Bloqueada;
  };
  // The lock covers company 1 from 1 to 31 March. Its last day is still locked, 28 February and 10
  // April are free, and company 2 is free on the same dates.
  const TCaso cCasos[] = {{1, "10/03/2026", true}, {2, "10/03/2026", false}, {1, "10/04/2026", false},
                          {1, "31/03/2026", true}, {2, "31/03/2026", false}, {1, "28/02/2026", false}};
  // Each case gets its own key from 20 up, and wPassada collects the marks of those rows in row
  // order, so the results line up with cCasos by position.
  int wChave = 20;
  for (const auto& k : cCasos) Parcela("100", true, wChave++, k.Emp, k.Data);
  auto wPassada = [&]() {
    FLista.Clear();
    P->ExecutaProcessoInconsistencia(&FLista);
    std::vector<bool> r;
    for (P->First(); !P->Eof(); P->Next())
      if (P->FieldByName("BDCHAVE").AsInteger() >= 20) r.push_back(Marcada());
    return r;
  };
  std::vector<bool> wEsperado;
  for (const auto& k : cCasos) wEsperado.push_back(k.Bloqueada);
  EXPECT_EQ(wPassada(), wEsperado);
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
            "VALUES (2, 2, 3, 'frLancamentoEntrada', '2026-03-01', '2026-03-31')");
  // The marks of the first pass are wiped so that the second result cannot be a leftover.
  for (P->First(); !P->Eof(); P->Next()) {
    P->Edit();
    P->FieldByName("BDINCONPAG").Clear();
    P->Post();
  }
  // The new lock turns the two March rows of company 2, the second and the fifth, to true; the
  // April and February rows stay free.
  EXPECT_EQ(wPassada(), (std::vector<bool>{true, true, false, true, true, false}));
}

TEST_F(ParcelasValidacao_PVI, StoredInstallmentUnlessReplaced) {
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 10, 1, 100)");
  P->SetDAOProvisaoExistentes(Variant(1), TTextoSQL());
  Parcela("100");
  // This message names the key and the order, not the document number, so the common prefix does
  // not apply.
  EXPECT_EQ(Verifica(), std::vector<std::string>{"Duplicata de entrada existente: chave - '10', parcela - '1'."});
  EXPECT_EQ(FLista.Items(0).FCategoria, ciRegistroDuplicado);
  EXPECT_TRUE(Marcada());
  // With replacement on, a row with the same company, key and order as the stored one passes.
  P->SetSubstituiDuplicata(true);
  Parcela("100");
  EXPECT_TRUE(Verifica().empty());
}

TEST_F(ParcelasValidacao_PVI, PaymentsAboveTheInstallment) {
  // 60 + 50 = 110 is above the 100 of the installment.
  Pagamento(1, "60");
  Pagamento(2, "50");
  Pagamento(3, "999", 12);  // another installment
  Parcela("100");
  EXPECT_EQ(Verifica(), std::vector<std::string>{cPrefixo_PVI + ": valor do pagamento superior ao valor da duplicata."});
  EXPECT_TRUE(B->GetLancOnLineInconsistente());
}

TEST_F(ParcelasValidacao_PVI, PaymentsOfExactlyTheInstallmentPass) {
  // 60 + 40 equals the installment exactly, and only a sum above it is reported.
  Pagamento(1, "60");
  Pagamento(2, "40");
  Parcela("100");
  EXPECT_TRUE(Verifica().empty());
  EXPECT_FALSE(B->GetLancOnLineInconsistente());
  EXPECT_FALSE(Marcada());
}

// The check of all the rows sums each installment's own payments (its company, key and order), the
// amounts compared at two places: above its value it is told, at or below it passes.
TEST_F(ParcelasValidacao_PVI, TheWholeCheckSumsEachInstallmentsOwnPayments) {
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
  struct TCaso {
    int Chave;
    std::vector<std::pair<int, const char*>> Pagamentos;  // company, amount
    bool Acima;
  };
  // Key 30 adds up to 110 and is reported; 31 reaches exactly 100. The 500 under key 32 belongs to
  // company 2, so the installment of company 1 has nothing paid, like 33. At two places 100.004
  // becomes 100.00 and passes, while 100.01 is above. The point is read as a decimal mark here.
  const TCaso cCasos[] = {{30, {{1, "60"}, {1, "50"}}, true},
                          {31, {{1, "60"}, {1, "40"}}, false},
                          {32, {{2, "500"}}, false},
                          {33, {}, false},
                          {34, {{1, "100.004"}}, false},
                          {35, {{1, "100.01"}}, true}};
  // The payment code runs on across all the cases, so no two payments share one.
  int wCodigo = 1;
  for (const auto& k : cCasos)
    for (const auto& [wEmp, wValor] : k.Pagamentos) Pagamento(wCodigo++, wValor, k.Chave, wEmp);
  std::vector<std::string> wEsperadas;
  for (const auto& k : cCasos) {
    Parcela("100", true, k.Chave);
    P->Edit();
    // The key takes the place of the fixed document number, so each message tells which
    // installment it is about.
    P->FieldByName("BDNRDOC").SetAsInteger(k.Chave);
    P->Post();
    if (k.Acima)
      wEsperadas.push_back("Duplicata de entrada documento - " + std::to_string(k.Chave) +
                           ", parcela - '1': valor do pagamento superior ao valor da duplicata.");
  }
  FLista.Clear();
  P->ExecutaProcessoInconsistencia(&FLista);
  std::vector<std::string> wMensagens;
  for (const auto& i : FLista.Itens()) wMensagens.push_back(i.FMensagem);
  // Comparing whole lists also checks that the messages follow row order and that no other row was
  // reported.
  EXPECT_EQ(wMensagens, wEsperadas);
}

// The check of all the rows tells each row stored already by its own company, key and order.
TEST_F(ParcelasValidacao_PVI, TheWholeCheckFindsEachStoredInstallmentByCompanyKeyAndOrder) {
  c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
  for (const char* v : {"(1, 10, 1, 100)", "(1, 10, 2, 100)", "(2, 11, 1, 100)"})
    c.ExecSQL(std::string("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES ") + v);
  // No company is given here, unlike the single-row test that passes 1, and stored rows of both
  // companies must be found.
  P->SetDAOProvisaoExistentes(Variant(), TTextoSQL());
  struct TCaso {
    int Emp, Chave, Ordem;
    bool Gravada;
  };
  // Each row that must pass misses a stored one by a single part: order 3 is not stored under key
  // 10, key 11 is stored for company 2 only, and key 10 with order 2 for company 1 only.
  const TCaso cCasos[] = {{1, 10, 1, true}, {1, 10, 3, false}, {1, 11, 1, false}, {2, 11, 1, true}, {2, 10, 2, false}};
  std::vector<std::string> wEsperadas;
  for (const auto& k : cCasos) {
    Parcela("100", true, k.Chave, k.Emp, "10/03/2026", k.Ordem);
    if (k.Gravada)
      wEsperadas.push_back("Duplicata de entrada existente: chave - '" + std::to_string(k.Chave) + "', parcela - '" +
                           std::to_string(k.Ordem) + "'.");
  }
  FLista.Clear();
  P->ExecutaProcessoInconsistencia(&FLista);
  std::vector<std::string> wMensagens;
  for (const auto& i : FLista.Itens()) wMensagens.push_back(i.FMensagem);
  EXPECT_EQ(wMensagens, wEsperadas);
}
