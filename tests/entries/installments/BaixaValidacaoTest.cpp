// Checks of imported settlement rows: the payment-account alias against the alias kind, existing
// settlements, locked periods and required values; every row stopped by a check is flagged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_validacao_test {

// Drives the incoming settlement manager the way an import run does, with a new database object,
// manager and message list for each test. A test first stores what the check has to find (a lock,
// a settlement, an installment), has the manager load the existing settlements where they matter,
// then appends a row and has it checked. The outcome is read in two places: the messages gathered
// in the list and a flag on the manager's current row, so both are looked at before the next row
// is appended. The replacement tests go on to compare the stored tables before and after the
// session is written.
class BaixaValidacao_BVA : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  // Bound to FBanco, so it must stay declared after it: members are initialised in declaration
  // order. FDono, declared later still, is also destroyed before the database.
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};
  TInconsistencias_KVT FLista{nullptr};
  TMovParPgtoEntMGR* B = nullptr;

  void SetUp() override {
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    B = TMovParPgtoEntMGR::CreateMgr(&FDono, true, false, true);
    // The condition on a null company is there to bring in no stored settlement, so the session
    // starts empty. The four casts add columns that exist only during an import; Verifica and
    // Marcada reach them by name and would not find them without this text.
    B->CommandText("SELECT OKA_EMP_TMOVENTPARPGTO.*, cast(null as varchar(20)) as BDAPELIDOCONTA, "
                   "cast(null as varchar(20)) as BDNUMDOCINI, cast(null as integer) as BDIDPULVO, "
                   "cast(null as integer) as BDINCONSISTENTE FROM OKA_EMP_TMOVENTPARPGTO where bdCODEMP is null");
    // Opens the checking run on the same list the rows are checked against later. The balance test
    // calls it again to begin a new run for each case.
    B->GetInicioProcessoInconsistencia(&FLista);
  }
  // One import row, checked.
  void Verifica(const char* prApelido, const char* prValor = "100", bool prData = true, int prPulvo = 0) {
    B->Append();
    B->SetCODEMP(1);
    B->SetCHAVE(10);
    B->SetORDEMPAR(1);
    B->SetCODPGTOPAR(1);
    B->SetVALORPGTOPAR(Currency::Parse(prValor));
    // Without prData the date is left unset, which is how RequiredValues gets its missing date.
    if (prData) B->SetDATAPGTOPAR(EncodeDate(2026, 3, 10));
    B->FieldByName("BDAPELIDOCONTA").SetAsString(prApelido);
    // Document 123, installment 1 and payment 1 are the values quoted in cPrefixo_BVA; change them
    // together.
    B->FieldByName("BDNUMDOCINI").SetAsString("123");
    // 0 leaves the column null instead of storing a zero; the duplicate check words its message
    // differently when an identifier is present.
    if (prPulvo) B->FieldByName("BDIDPULVO").SetAsInteger(prPulvo);
    B->Post();
    B->GetInconsistenciaRegistroDAO(&FLista);
  }
  // The checks' messages. A sound row goes on to its import postings, whose warnings about accounts
  // this company has not configured are left out here (they are the import postings' own tests).
  std::vector<std::string> Mensagens() {
    std::vector<std::string> r;
    for (const auto& i : FLista.Itens())
      if (i.FMensagem.find(" não configurada no plano de contabilização, em Geral/baixas/") == std::string::npos)
        r.push_back(i.FMensagem);
    // Emptying the list makes each call return just the messages added since the previous one, so
    // a row's messages cannot leak into the next expectation. A second call in a row returns
    // nothing.
    FLista.Clear();
    return r;
  }
  // Reads the current row, hence the one checked last. Null counts as not flagged, and is tested
  // first so that AsInteger is not asked of a null.
  bool Marcada() { return !B->FieldByName("BDINCONSISTENTE").IsNull() && B->FieldByName("BDINCONSISTENTE").AsInteger() == 1; }
};

// Fits only the row built by Verifica. The balance test uses other payment numbers and therefore
// builds its prefix itself.
const std::string cPrefixo_BVA = "Pagamento de entrada documento - 123, parcela - '1', pagamento - '1'";

}  // namespace baixa_validacao_test

using namespace baixa_validacao_test;

TEST_F(BaixaValidacao_BVA, AliasAgainstTheAliasKind) {
  struct TCaso_BVA {
    const char* Apelido;
    int Tipo;
    const char* Mensagem;  // "" when the alias passes
  };
  // Kind 0 wants an account code and kind 1 an alias; kind 2 is tried with an alias and accepts
  // it. The lower-case "caixa" under kind 1 is refused with the same message as a code, so letter
  // case matters to the alias check.
  const std::vector<TCaso_BVA> wCasos = {
      {"CAIXA", 0, ": Este registro contém apelido como conta e no filtro foi informado código da conta."},
      {"1.1.01", 1, ": Este registro contém código como conta e no filtro foi informado apelido da conta."},
      {"caixa", 1, ": Este registro contém código como conta e no filtro foi informado apelido da conta."},
      {"1.1.01", 0, ""},
      {"CAIXA", 1, ""},
      {"CAIXA", 2, ""},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Apelido) + " / " + std::to_string(k.Tipo));
    B->SetTipoConta(k.Tipo);
    Verifica(k.Apelido);
    const auto m = Mensagens();
    // Looks at the first character: an empty text means the row is expected to pass.
    if (*k.Mensagem) {
      EXPECT_EQ(m, std::vector<std::string>{cPrefixo_BVA + k.Mensagem});
      EXPECT_TRUE(Marcada());
      EXPECT_TRUE(B->GetLancOnLineInconsistente());
    } else {
      EXPECT_TRUE(m.empty());
      EXPECT_FALSE(Marcada());
      // A row that passes leaves its alias, unchanged, readable on the manager.
      EXPECT_EQ(B->GetApelidoConta(), k.Apelido);
    }
  }
  // An empty alias passes the alias check but names no payment account.
  B->SetTipoConta(0);
  // Two spaces count as empty. Under kind 0 the row gets the blank-account message, not the one
  // about an alias given where a code was expected.
  Verifica("  ");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{cPrefixo_BVA + ": conta de pagamento em branco."});
}

TEST_F(BaixaValidacao_BVA, RequiredValues) {
  // Value and date are both missing and both are reported, so the first of these checks does not
  // end the row. The vectors are compared in order: value first, then date.
  Verifica("1.1.01", "0", false);
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{cPrefixo_BVA + ": valor da parcela não informada.",
                                                   cPrefixo_BVA + ": data de vencimento não informada."}));
  EXPECT_TRUE(Marcada());
  // A negative payment is never taken.
  Verifica("1.1.01", "-5");
  // Only the sign is reported; a negative value does not also count as a value not given.
  EXPECT_EQ(Mensagens(), std::vector<std::string>{cPrefixo_BVA + ": valor do pagamento negativo (-5,00)."});
  EXPECT_TRUE(Marcada());
}

TEST_F(BaixaValidacao_BVA, ExistingSettlementWithACaptureIdentifier) {
  // Has the same company, entry, installment and payment (1, 10, 1, 1) as the row Verifica builds,
  // which is what makes that row a repetition.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR) "
            "VALUES (1, 10, 1, 1, 100)");
  // Comes after the insert so that the stored settlement is among those loaded for comparison.
  B->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  // Value 0 would add its own message if the checks went on.
  Verifica("1.1.01", "0", true, 55);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{
                             "Pagamento de entrada existente - Caso queira substituir o lançamento que já existe no "
                             "sistema fiscal configure as ações de inconsistência para substituição"});
  EXPECT_TRUE(Marcada());
  // A repeated row that is refused is not marked as repeated; below, the mark appears once
  // replacement is switched on.
  EXPECT_FALSE(B->GetLancamentoRepetido());
  Verifica("1.1.01");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Pagamento de entrada existente: chave - '10', parcela - '1', pgto - '1'."});
  // To be replaced: not reported.
  B->SetSubstituiDuplicata(true);
  Verifica("1.1.01", "100", true, 55);
  EXPECT_TRUE(Mensagens().empty());
  EXPECT_TRUE(B->GetLancamentoRepetido());
  EXPECT_FALSE(Marcada());
}

TEST_F(BaixaValidacao_BVA, LockedRowIsFlagged) {
  // The lock covers the whole of March 2026 for company 1, so the row's date of 10 March falls
  // inside it.
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, 'frLancamentoEntrada', '2026-03-01', '2026-03-31')");
  // The value of 0 shows that the lock ends the checks: otherwise the message about a missing
  // value would follow.
  Verifica("1.1.01", "0");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{cPrefixo_BVA + ": " + WP_NOMEUSUARIO() +
                                                  ", você não tem permissão para gerar ou excluir nesse período, "
                                                  "verifique os bloqueios de lançamentos."});
  EXPECT_TRUE(Marcada());
}

namespace baixa_validacao_test {

// A stored incoming settlement (1, 10, 1, prCod) of prValor paid on prData, with its link and
// posting prLan.
void Existente_BVA(TConexaoBanco& c, int prCod, const char* prValor, const char* prData, int prLan) {
  const std::string wCod = std::to_string(prCod), wLan = std::to_string(prLan);
  // Value and date are pasted into the SQL as they come, so callers pass a decimal point and a
  // year-month-day date.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDVALORPGTOPAR, "
            "BDDATAPGTOPAR) VALUES (1, 10, 1, " + wCod + ", " + prValor + ", DATE '" + prData + "')");
  c.ExecSQL("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (1, " + wLan + ", " + prValor + ")");
  // In the link table BDCHAVE holds the posting's key and BDCHAVELAN the entry's key, 10. Swapping
  // them would leave the link pointing at neither.
  c.ExecSQL("INSERT INTO TOL_OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDCHAVELAN, BDORDEMPAR, BDCODPGTOPAR) "
            "VALUES (1, " + wLan + ", 10, 1, " + wCod + ")");
}

std::string Estado_BVA(TConexaoBanco& c) {  // "settlements | links | postings"
  auto l = [&](const char* s) {
    // LIST over no rows gives null, turned here into an empty text; an emptied table thus shows as
    // nothing between the bars.
    const Variant v = c.ValorSQL(s);
    return v.IsNull() ? std::string() : v.AsString();
  };
  // The cast fixes two decimals, so 50 reads "50.00", and the ordered subquery puts payment 1
  // before payment 2, as in "1:50.00 2:20.00".
  return l("SELECT LIST(BDCODPGTOPAR || ':' || CAST(BDVALORPGTOPAR AS NUMERIC(18,2)), ' ') FROM "
           "(SELECT * FROM OKA_EMP_TMOVENTPARPGTO ORDER BY BDCODPGTOPAR)") +
         " | " + l("SELECT LIST(BDCHAVE, ' ') FROM TOL_OKA_EMP_TMOVENTPARPGTO") + " | " +
         l("SELECT LIST(BDCHAVE, ' ') FROM QNAB_EMPRESAS_TLAN");
}

}  // namespace baixa_validacao_test

TEST_F(BaixaValidacao_BVA, ReplacedSettlementGoesWithItsPostingsWhenTheSessionIsWritten) {
  Existente_BVA(c, 1, "50", "2026-02-10", 900);
  // A dependent row under the same settlement key; it has to disappear with the settlement being
  // replaced.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPARPGTO_PR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, BDCODIMOVRUR) "
            "VALUES (1, 10, 1, 1, 12)");
  B->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  B->SetSubstituiDuplicata(true);
  Verifica("1.1.01", "100", true, 55);
  EXPECT_TRUE(Mensagens().empty());
  // Checking only queues the stored settlement for replacement; the removal waits for
  // GravaTemporarioNaBase.
  ASSERT_EQ(B->GetBaixasSubstituidas().size(), 1u);
  // Nothing is touched while the import may still be abandoned.
  EXPECT_EQ(Estado_BVA(c), "1:50.00 | 900 | 900");
  ASSERT_TRUE(B->GravaTemporarioNaBase());
  // The new 100.00 takes the place of 50.00 under the same key, and link and posting 900 are gone.
  // The two empty parts also show that this write adds no posting for the new row.
  EXPECT_EQ(Estado_BVA(c), "1:100.00 |  | ");
  EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO_PR").AsInt64Def(), 0);
  // A successful write empties the queue, whereas the failed write in the next test leaves it
  // filled.
  EXPECT_TRUE(B->GetBaixasSubstituidas().empty());
}

TEST_F(BaixaValidacao_BVA, AFailedWriteKeepsTheSettlementItWouldReplace) {
  Existente_BVA(c, 1, "50", "2026-02-10", 900);
  Existente_BVA(c, 2, "20", "2026-02-10", 901);
  B->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  B->SetSubstituiDuplicata(true);
  // Queues settlement 1 for replacement, so the failing write has a removal that must not survive.
  Verifica("1.1.01", "100", true, 55);
  // A second row repeating settlement 2 that was never checked: its write fails.
  B->Append();
  B->SetCODEMP(1);
  B->SetCHAVE(10);
  B->SetORDEMPAR(1);
  B->SetCODPGTOPAR(2);
  B->SetVALORPGTOPAR(Currency::Parse("30"));
  B->Post();
  EXPECT_ANY_THROW(B->GravaTemporarioNaBase());
  // The write is all or nothing: settlement 1 keeps its 50.00, link and posting although its own
  // row was sound.
  EXPECT_EQ(Estado_BVA(c), "1:50.00 2:20.00 | 900 901 | 900 901");
  EXPECT_EQ(B->GetBaixasSubstituidas().size(), 1u);
}

TEST_F(BaixaValidacao_BVA, AStoredSettlementInALockedPeriodIsNotReplaced) {
  // Only January is locked. The stored settlement of 15 January lies inside it, while the imported
  // date of 10 March does not, so the refusal can come only from the stored date.
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, 'frLancamentoEntrada', '2026-01-01', '2026-01-31')");
  Existente_BVA(c, 1, "50", "2026-01-15", 900);
  B->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  B->SetSubstituiDuplicata(true);
  Verifica("1.1.01", "100", true, 55);  // the new date, March, is open
  EXPECT_EQ(Mensagens(), std::vector<std::string>{cPrefixo_BVA + ": " + WP_NOMEUSUARIO() +
                                                  ", você não tem permissão para gerar ou excluir nesse período, "
                                                  "verifique os bloqueios de lançamentos."});
  EXPECT_TRUE(Marcada());
  EXPECT_FALSE(B->GetLancamentoRepetido());
  // A refused row must not stay queued, or the next write would remove a settlement from the
  // locked period.
  EXPECT_TRUE(B->GetBaixasSubstituidas().empty());
}

TEST_F(BaixaValidacao_BVA, AGroupedSettlementIsNotReplaced) {
  Existente_BVA(c, 1, "50", "2026-02-10", 900);
  // Needs no condition because the one settlement just stored is the only row. The change is made
  // before the existing settlements are loaded.
  c.ExecSQL("UPDATE OKA_EMP_TMOVENTPARPGTO SET BDORDEMAGRUP = 7");
  B->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
  B->SetSubstituiDuplicata(true);
  Verifica("1.1.01", "100", true, 55);
  // Permission to replace does not extend to a grouped settlement: the row is refused although
  // SetSubstituiDuplicata is on.
  EXPECT_EQ(Mensagens(), std::vector<std::string>{cPrefixo_BVA +
                                                  ": o pagamento existente faz parte de uma baixa agrupada e não pode "
                                                  "ser substituído; exclua a baixa agrupada antes de importar."});
  EXPECT_TRUE(Marcada());
  EXPECT_TRUE(B->GetBaixasSubstituidas().empty());
}

// A payment never exceeds what is left of its stored installment of 100: after the other stored
// payments and the sound rows checked before it in the same run; a replaced settlement's own value
// is not counted, and other kinds of settlement (interest) are not payments.
TEST_F(BaixaValidacao_BVA, APaymentNeverExceedsWhatIsLeftOfItsStoredInstallment) {
  // The tests above store no installment and their payments of 100 pass; this row gives the
  // balance check a value to hold payments against.
  c.ExecSQL("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDVALORPAR) VALUES (1, 10, 1, 100)");
  struct TBaixa_BVA {
    int Cod;
    const char* Valor;
    int Tipo;
    const char* Saldo;  // the balance the message names; nullptr when the row passes
  };
  struct TCaso_BVA {
    const char* Nome;
    const char* Armazenado;  // value of a stored payment 1 of the installment, or nullptr
    bool Substitui;
    std::vector<TBaixa_BVA> Baixas;  // checked in one run, in order
  };
  // In the two-settlement case 70 leaves 30, so 40 is refused; being refused it uses up nothing,
  // and the following 30 still fits. With 60 stored, 100 - 60 = 40: 50 is refused and 40 passes.
  // When that 60 is to be replaced, the full 100 is available again.
  const std::vector<TCaso_BVA> cCasos = {
      {"um milhão numa parcela de 100", nullptr, false, {{1, "1000000", 1, "100,00"}}},
      {"a parcela inteira", nullptr, false, {{1, "100", 1, nullptr}}},
      {"um centavo a mais", nullptr, false, {{1, "100.01", 1, "100,00"}}},
      {"duas baixas na mesma importação", nullptr, false,
       {{1, "70", 1, nullptr}, {2, "40", 1, "30,00"}, {3, "30", 0, nullptr}}},
      {"juros não são pagamento", nullptr, false, {{1, "100", 1, nullptr}, {2, "500", 4, nullptr}}},
      {"depois de um pagamento armazenado", "60", false, {{2, "50", 1, "40,00"}, {3, "40", 1, nullptr}}},
      {"substituindo o pagamento armazenado", "60", true, {{1, "100", 1, nullptr}}},
  };
  for (const auto& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    // Clears the payment stored by the previous case; the installment of 100 stays for all of
    // them.
    c.ExecSQL("DELETE FROM OKA_EMP_TMOVENTPARPGTO");
    if (k.Armazenado)
      c.ExecSQL(std::string("INSERT INTO OKA_EMP_TMOVENTPARPGTO (BDCODEMP, BDCHAVE, BDORDEMPAR, BDCODPGTOPAR, "
                            "BDVALORPGTOPAR, BDDATAPGTOPAR, BDCODTIPOBAIXA) VALUES (1, 10, 1, 1, ") +
                k.Armazenado + ", DATE '2026-02-10', 1)");
    B->SetDAOProvPgtoExistentes(Variant(1), TTextoSQL());
    // Set in every case, false included, because the manager is shared and would keep the previous
    // choice.
    B->SetSubstituiDuplicata(k.Substitui);
    // Starts a new run so that payments accepted in the previous case no longer count. After the
    // case that pays the whole 100, the next one must still name a balance of 100,00, not 0,00.
    B->GetInicioProcessoInconsistencia(&FLista);
    for (const auto& b : k.Baixas) {
      // Built by hand because Verifica fixes the payment number at 1 and sets no settlement kind.
      B->Append();
      B->SetCODEMP(1);
      B->SetCHAVE(10);
      B->SetORDEMPAR(1);
      B->SetCODPGTOPAR(b.Cod);
      B->SetVALORPGTOPAR(Currency::Parse(b.Valor));
      B->SetDATAPGTOPAR(EncodeDate(2026, 3, 10));
      B->SetCODTIPOBAIXA(b.Tipo);
      B->FieldByName("BDAPELIDOCONTA").SetAsString("1.1.01");
      B->FieldByName("BDNUMDOCINI").SetAsString("123");
      B->Post();
      B->GetInconsistenciaRegistroDAO(&FLista);
      std::vector<std::string> wEsperadas;
      if (b.Saldo)
        wEsperadas.push_back("Pagamento de entrada documento - 123, parcela - '1', pagamento - '" +
                             std::to_string(b.Cod) + "': valor do pagamento (" + Currency::Parse(b.Valor).ToFixed(2) +
                             ") superior ao saldo da parcela (" + b.Saldo + ").");
      EXPECT_EQ(Mensagens(), wEsperadas) << b.Cod;
      EXPECT_EQ(Marcada(), b.Saldo != nullptr) << b.Cod;
    }
  }
}
