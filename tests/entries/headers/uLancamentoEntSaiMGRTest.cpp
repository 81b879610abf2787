// Goods entry and exit manager base: the header checks of goods documents (numbers, participant,
// access keys of NF-e and CT-e), the transport-document test and the session inconsistency query.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uOKA_EMP_TMOVENTSTATUS.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StringList.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// A 44-digit key with a valid check digit, and the same key with a wrong one.
std::string ChaveValida() {
  // The 43 characters follow the public layout of the access key: state 35, year and month 2403, a
  // 14-character CNPJ, model 55, series 001, number 000000123, one digit for the emission type and
  // an eight-digit code. The check digit is left off.
  const std::string wBase = "3524031234567800019955001000000123100000001";
  // The check digit is found by asking the validator about each of the ten digits, so the key
  // returned passes its rule by construction. An empty string means that none fitted;
  // ChavesDeAcesso asserts the length of 44 to catch that.
  for (char d = '0'; d <= '9'; ++d)
    if (TChaveNFE::ValidarChaveNFE(wBase + d)) return wBase + d;
  return "";
}

// Members are destroyed in reverse order, so FDono frees the managers it owns while FBanco still
// exists. The tests hold those managers as raw pointers and must not delete them.
class CabecalhoMercadorias : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  // Stores the rows that the headers built by Saida refer to: company 1 and participant 45, both
  // in city 3550308. BDCODCONFICMSSPED must hold a value here, because the key checks report
  // nothing once it is null, as the end of ChavesDeAcesso shows.
  void SetUp() override {
    DefineUsuarioSessao(7, "Maria");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODCONFICMSSPED) VALUES (1, 'Empresa', 3550308, 1)");
  }
  // The session user is kept outside the fixture, so it is reset here or it would still be set
  // when the next test starts.
  void TearDown() override { DefineUsuarioSessao(0, ""); }

  // Returns a new import-mode manager holding one posted exit header. The row has key 10 on each
  // call, which is the number the expected messages quote; the manager belongs to FDono.
  TLancamentoSaidaMGR* Saida(int prModelo, const Variant& prIni, const Variant& prFim, const std::string& prChave,
                             int prSituacao = 0, int prTipo = 105) {
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(10);
    H->SetCODTER(45);
    H->SetCODTIPO(prTipo);  // 105, Sintegra origin: no collection city asked of transport documents
    H->SetESPECIE("NFE");
    H->SetMODELO(prModelo);
    H->setCODSITNF(prSituacao);
    H->SetNUMDOCINI(prIni);
    H->SetNUMDOCFIM(prFim);
    // An empty argument becomes a null column, not an empty string, so the tests for a missing key
    // work on a header that has no key at all.
    H->SetCHAVENFE(prChave.empty() ? Variant() : Variant(prChave));
    H->SetDATASAIDA(EncodeDate(2024, 3, 10));
    H->Post();
    H->SetDAONotasExistentes(Variant(1), "");
    return H;
  }
  // Copies the messages in the order of the list. The tests compare whole vectors, so an extra
  // finding or a changed order fails them just as a wrong text does.
  static std::vector<std::string> Mensagens(const TInconsistencias_KVT& L) {
    std::vector<std::string> w;
    for (const auto& i : L.Itens()) w.push_back(i.FMensagem);
    return w;
  }
  // The list lives only for this call, and the texts are copied out before it goes, so the result
  // can be compared after it is gone.
  std::vector<std::string> Verifica(TLancamentoSaidaMGR* H) {
    TInconsistencias_KVT L(nullptr);
    H->GetInconsistenciaRegistroDAO(&L);
    return Mensagens(L);
  }
};

TEST_F(CabecalhoMercadorias, NumerosDoDocumento) {
  // With no initial number there is a single finding: the final number 5 is not compared with the
  // null.
  EXPECT_EQ(Verifica(Saida(1, Variant(), Variant("5"), "")),
            (std::vector<std::string>{"Lançamento - chave '10': número do documento não informado."}));
  // Each zero is reported on its own, the initial number first. As 0 is not less than 0, the order
  // check adds no third message.
  EXPECT_EQ(Verifica(Saida(1, Variant("0"), Variant("0"), "")),
            (std::vector<std::string>{"Lançamento - chave '10': número do documento inicial não pode ser zero.",
                                      "Lançamento - chave '10': número do documento final não pode ser zero."}));
  EXPECT_EQ(Verifica(Saida(1, Variant("9"), Variant("5"), "")),
            (std::vector<std::string>{"Lançamento - chave '10': número do documento final não pode ser menor que o "
                                      "número do documento inicial."}));
  // A header for a single document repeats its number, so equal bounds must pass.
  EXPECT_TRUE(Verifica(Saida(1, Variant("5"), Variant("5"), "")).empty());
}

TEST_F(CabecalhoMercadorias, ChavesDeAcesso) {
  const std::string wValida = ChaveValida();
  ASSERT_EQ(wValida.size(), 44u);
  std::string wInvalida = wValida;
  // Moves the check digit on by one, with 9 wrapping to 0. The key keeps 44 digits and the same
  // body, so the check digit is the one thing wrong with it.
  wInvalida[43] = wValida[43] == '9' ? '0' : static_cast<char>(wValida[43] + 1);
  // An NF-e without its key from the XML import (107); one from a Sintegra file, whose layout has
  // no key, is no finding.
  EXPECT_EQ(Verifica(Saida(55, Variant("1"), Variant("1"), "", 0, 107)),
            (std::vector<std::string>{"Lançamento - chave 10: chave NFe inválida!"}));
  // The default origin 105 excuses a missing key for model 55, but not a wrong one: the next case
  // has the same origin and is reported.
  EXPECT_TRUE(Verifica(Saida(55, Variant("1"), Variant("1"), "")).empty());
  EXPECT_EQ(Verifica(Saida(55, Variant("1"), Variant("1"), wInvalida)),
            (std::vector<std::string>{"Lançamento - chave 10: chave NFe inválida!"}));
  // Situation 5 lifts the demand for a key. The same header with situation 0 and origin 107 was
  // the first finding of this test.
  EXPECT_TRUE(Verifica(Saida(55, Variant("1"), Variant("1"), "", 5, 107)).empty());
  EXPECT_TRUE(Verifica(Saida(55, Variant("1"), Variant("1"), wValida)).empty());
  // For model 57 origin 105 is no excuse, and the message tells an empty key from an invalid one,
  // whereas model 55 has the same text for both. Model 67 below gets the CT-e wording too.
  EXPECT_EQ(Verifica(Saida(57, Variant("1"), Variant("1"), "")),
            (std::vector<std::string>{"Lançamento - chave 10: chave CTe vazia!"}));
  EXPECT_EQ(Verifica(Saida(67, Variant("1"), Variant("1"), wInvalida)),
            (std::vector<std::string>{"Lançamento - chave 10: chave CTe inválida!"}));
  // Without a value in this column the company is not asked for keys. Model 57 shows the change:
  // its empty key was a finding above and is none after the update.
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = NULL");
  EXPECT_TRUE(Verifica(Saida(55, Variant("1"), Variant("1"), "")).empty());
  EXPECT_TRUE(Verifica(Saida(57, Variant("1"), Variant("1"), "")).empty());
}

// A key whose check digit is right for the characters it has, but with a letter where the model,
// the series or the number go, names no document: the validator of the books refuses every file
// that carries it. Letters are taken only in the issuer's CNPJ (one of letters and digits).
TEST_F(CabecalhoMercadorias, UmaLetraForaDoCNPJDoEmitenteInvalidaAChave) {
  const std::string wCorpo = ChaveValida().substr(0, 43);
  // Puts one letter into the body and then looks for the digit that completes it. A refusal of the
  // resulting key therefore comes from the place of the letter and not from a bad check digit. An
  // empty result means that no digit fitted.
  auto wTroca = [&](size_t prPos, char prLetra) {
    std::string w = wCorpo;
    w[prPos] = prLetra;
    for (char d = '0'; d <= '9'; ++d)
      if (TChaveNFE::ValidarChaveNFE(w + d)) return w + d;
    return std::string();
  };
  // Positions count from zero: the CNPJ takes 6 to 19, the model 20 and 21, the series 22 to 24,
  // the number 25 to 33 and the code 35 to 42. Positions 8 and 19 thus fall inside the CNPJ and
  // are accepted, while 20, 22, 30, 33 and 40 fall outside it and are refused.
  const struct {
    const char* Nome;
    int Modelo;
    std::string Chave;
    const char* Achado;  // "": none
  } wCasos[] = {
      {"letter in the model", 55, wTroca(20, 'E'), "Lançamento - chave 10: chave NFe inválida!"},
      {"letter opening the series", 55, wTroca(22, 'A'), "Lançamento - chave 10: chave NFe inválida!"},
      {"letter closing the number", 55, wTroca(33, 'D'), "Lançamento - chave 10: chave NFe inválida!"},
      {"letter in the code after the number", 55, wTroca(40, 'F'), "Lançamento - chave 10: chave NFe inválida!"},
      {"letters in the issuer's CNPJ", 55, wTroca(8, 'B'), ""},
      {"CT-e, letter in the number", 57, wTroca(30, 'C'), "Lançamento - chave 10: chave CTe inválida!"},
      {"CT-e, letters in the issuer's CNPJ", 57, wTroca(19, 'Z'), ""},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    // Stops the test when wTroca found no check digit; an empty key would otherwise be tested as a
    // missing one and give a misleading result.
    ASSERT_EQ(c.Chave.size(), 44u);
    const auto m = Verifica(Saida(c.Modelo, Variant("1"), Variant("1"), c.Chave));
    // The first character of Achado decides: for an empty text it is the terminating zero, and the
    // expected list is then empty.
    EXPECT_EQ(m, *c.Achado ? std::vector<std::string>{c.Achado} : std::vector<std::string>{});
  }
}

TEST(CabecalhoMercadoriasTransporte, ModeloEClassificacao) {
  struct {
    int modelo;
    const char* classif;
    bool res;
  } wCasos[] = {{57, "1.350.01", true},  {8, "2.200.206", true}, {13, "5.900.932.1", true}, {57, "1.102", false},
                {55, "1.350.01", false}, {14, "1.350", false},    {63, "1.35", false},        {67, "X.350", true}};
  for (const auto& c : wCasos)
    EXPECT_EQ(TLancamentoEntSaiMGR::LancTransporte(0, c.modelo, c.classif), c.res) << c.modelo << " " << c.classif;
  // The blanks at both ends belong to the expected text: the fragment is made to be joined into a
  // longer statement without running into its neighbours.
  EXPECT_EQ(TLancamentoEntSaiMGR::ZeraValoresSQL(), " BDVALORNOTA = 0, BDDESCONTONOTA = 0 ");
}

TEST_F(CabecalhoMercadorias, InconsistenciasDaSessao) {
  SQL("INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO) VALUES (1, 28, 28, "
      "'conta não encontrada')");
  // This session row of the header supplies the species, series, numbers and participant quoted in
  // the message about an existing entry. The findings below carry the same session 3, company 1
  // and key 10.
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, "
      "BDALTCODTER) VALUES (3, 1, 10, 'NFE', '1', '5', '5', 45)");
  SQL("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA, BDCONDPGTO, "
      "BDCODNAT) VALUES (3, 1, 10, 1, 28, 1, 5102000)");
  // Code 22 has no description inserted here, unlike 28. Its text is the one about the existing
  // entry, put together from the header row.
  SQL("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) "
      "VALUES (3, 1, 10, 1, 22)");
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true);
  // Runs the query built for session 3 and company 1 and collects its fifth column, the message.
  // Sorting makes the result independent of the order in which the database returns the rows.
  auto wLe = [&](TComponent* prOwner) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(H->fGetSQLInconsistencias(3, 1, prOwner)))
      w.push_back(l[4].AsString());
    std::sort(w.begin(), w.end());
    return w;
  };
  auto w = wLe(nullptr);
  ASSERT_EQ(w.size(), 2u);
  // The nature 5102000 is shown as 5.102-000, payment condition 1 as Prazo, and the plan, which
  // the row leaves out, as 0. This text sorts second because the colon after the common beginning
  // comes after the blank in the other one.
  EXPECT_EQ(w[1], "Lançamento de saída: Chave 10 - conta não encontrada (plano: 0 - CFOP: 5.102-000 - condição: Prazo). ");
  EXPECT_EQ(w[0], "Lançamento de saída existente: espécie 'NFE', série '1', documento inicial '5', documento final '5', "
                  "participante '45'");
  auto* wMemoria = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true);
  // With this flag set on the manager passed as owner, the same session and company give one
  // message instead of two.
  wMemoria->FIsMemoryIntegracao = true;
  EXPECT_EQ(wLe(wMemoria).size(), 1u);
}

}  // namespace

namespace {

// The next number is the highest final number plus one, among rows of the same species, series and
// model; with no such row it is 1.
TEST_F(CabecalhoMercadorias, ProximoNumeroDaSerie) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(H->GetNovoNumeroDocumento(1, "NF", "1", 1), 1);
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDMODELO, BDNUMDOCINI, BDNUMDOCFIM) "
      "VALUES (1, 1, 'nf', '1', 1, '140', '150')");
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDMODELO, BDNUMDOCINI, BDNUMDOCFIM) "
      "VALUES (1, 2, 'NF', '1', 1, '99', '99')");
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDESPECIE, BDSERIE, BDMODELO, BDNUMDOCINI, BDNUMDOCFIM) "
      "VALUES (1, 3, 'NF', '2', 1, '900', '900')");
  // The highest final number is 150, so the answer is 151. Compared as text, 99 would beat 150 and
  // give 100. The row written as nf counts for NF, and the 900 of series 2 does not.
  EXPECT_EQ(H->GetNovoNumeroDocumento(1, "NF", "1", 1), 151);
  EXPECT_EQ(H->GetNovoNumeroDocumento(1, "nf", "1", 55), 1);
  // A quote in the species must reach the query as data. It matches no row, so the numbering
  // starts at 1 instead of the statement failing.
  EXPECT_EQ(H->GetNovoNumeroDocumento(1, "NF'", "1", 1), 1);
}

TEST(PesquisaF9Mercadorias, NomeDataEOutrasColunas) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  // The comments inside this query are markers that the search replaces. For the participant's
  // name the condition goes into the inner select, and the outer join becomes an inner one;
  // otherwise entries without a matching name would stay in the list.
  const std::string wLista =
      "select * from x LEFT OUTER JOIN/*joinnome*/( SELECT * FROM TTERCEIRO_REF /*wherenome*/) ter /*OrderByNome*/";
  auto* E = TLancamentoEntradaMGR::CreateMgr(&wDono, false);
  EXPECT_EQ(E->GetSQLConsultaF9("", "silva", true, false, 0, true, "ENT.BDNOMETER", wLista),
            "select * from x INNER JOIN( SELECT * FROM TTERCEIRO_REF where  UPPER(BDNOMETER)  LIKE '%SILVA%') ter "
            "order by (UPPER(BDNOMETER collate WIN_PTBR))");
  // The date is rearranged as day, month and year before the comparison: 2024-03-05 becomes
  // 05032024, which begins with 0503. The user can thus type the first digits of a date and leave
  // out the year.
  const std::string wData = E->GetSQLConsultaF9("", "0503", true, false, 0, false, "ENT.BDDATAEMISSAO", "select 1");
  EXPECT_EQ(wData,
            " select first 99 * from (select 1) ent where substring(cast(ENT.BDDATAEMISSAO as char(10)) from 9 for 2) "
            "|| substring(cast(ENT.BDDATAEMISSAO as char(10)) from 6 for 2) || substring(cast(ENT.BDDATAEMISSAO as "
            "char(10)) from 1 for 4) like '0503%'");
  auto* S = TLancamentoSaidaMGR::CreateMgr(&wDono, false);
  // The typed text is put in upper case and its quote doubled, so o'b searches for O'B within the
  // species. The query is wrapped under the alias sai, which the column prefix then refers to.
  EXPECT_EQ(S->GetSQLConsultaF9("", "o'b", true, false, 0, true, "SAI.BDESPECIE", "select 1"),
            " select first 99 * from (select 1) sai where  UPPER(sai.BDESPECIE)  LIKE '%O''B%'");
  // Without a column there is nothing to search by, and the result is an empty statement. A column
  // name becomes part of the SQL itself, so the next call, whose text is not a plain name, raises
  // an exception.
  EXPECT_EQ(S->GetSQLConsultaF9("", "x", true, false, 0, true, "", "select 1"), "");
  EXPECT_THROW(S->GetSQLConsultaF9("", "x", true, false, 0, true, "BDX) or (1=1", "select 1"), Exception);
}

TEST_F(CabecalhoMercadorias, PesquisaPorDataAchaODiaDeQualquerAno) {
  SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 1, '2023-03-05')");
  SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 2, '2024-03-05')");
  // The 3rd of May would match 0503 if month and day were swapped, so this row guards the order.
  // The two rows of the 5th of March match whatever their year.
  SQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 3, '2024-05-03')");
  auto* E = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  const std::string w = E->GetSQLConsultaF9("", "0503", true, false, 0, false, "BDDATAEMISSAO",
                                            "select BDCHAVE, BDDATAEMISSAO from OKA_EMP_TMOVENT");
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL(w).size(), 2u);
}

TEST_F(CabecalhoMercadorias, SituacaoDoDocumento) {
  auto* S = TLancamentoEntSaiMGR::CreateMgrSituacaoNF(FDono.get());
  EXPECT_EQ(S->GetTableName(), "OKA_BASE_TTABSITNF");
  S->GetSituacaoNF();
  EXPECT_EQ(S->GetDescSituacao("2"), "Documento cancelado");
  // A code that is not in the table and a text that is not a number both give an empty
  // description; neither raises an exception.
  EXPECT_EQ(S->GetDescSituacao("77"), "");
  EXPECT_EQ(S->GetDescSituacao("x"), "");
}

// C190 totals of a SPED import: pending status only for the header whose items miss the total.
TEST_F(CabecalhoMercadorias, PendenciaC190SoQuandoOsItensNaoFecham) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  // Selecting zero rows gives the manager the columns of the table and no data. The extra column
  // BDTOTVALC190 is made by the cast, so the total can be kept beside each header in memory.
  H->CommandText("select first 0 OKA_EMP_TMOVENT.*, cast(null as numeric(15,2)) as BDTOTVALC190 from OKA_EMP_TMOVENT");
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
  // The import-mode manager holds its own status history.
  auto* St = static_cast<TOKA_EMP_TMOVENTSTATUSSMGR*>(H->GetDaoAgregado("TOKA_EMP_TMOVENTSTATUSSMGR"));
  ASSERT_NE(St, nullptr);
  H->AddAggregateDAO(I);
  // Header 1 has no total and is left alone although its items add up to 50. Header 2 closes at 50
  // + 50 = 100. Header 3 has 30 + 30 = 60 against 100 and is the one that must become pending.
  struct {
    int chave;
    double total;
    double itens;
  } wCasos[] = {{1, 0, 50}, {2, 100, 100}, {3, 100, 60}};
  for (const auto& c : wCasos) {
    H->Append();
    H->SetCODEMP(1);
    H->SetCHAVE(c.chave);
    H->SetCODSTATUSLAN(2);
    // Header 1 keeps a null here, which stands for no total given, as distinct from a total of
    // zero.
    if (c.total > 0) H->FieldByName("BDTOTVALC190").SetAsCurrency(Currency(c.total));
    H->Post();
    // The value is split over two items, so the check has to add them up; one item alone would not
    // reach the total of header 2.
    for (int o = 1; o <= 2; ++o) {
      I->Append();
      I->FieldByName("BDCODEMP").SetAsInteger(1);
      I->FieldByName("BDCHAVE").SetAsInteger(c.chave);
      I->FieldByName("BDORDEM").SetAsInteger(o);
      I->FieldByName("BDVLRCONTAB").SetAsCurrency(Currency(c.itens / 2));
      I->Post();
    }
  }
  // One call goes through all the headers, so it has to come after they and their items are
  // posted.
  H->SetPendenciaImpSpedC190();
  ASSERT_EQ(St->RecordCount(), 1);
  St->First();
  EXPECT_EQ(St->GetCHAVE(), 3);
  EXPECT_EQ(St->GetCODTIPO(), 301);
  EXPECT_EQ(St->GetCODSTATUSLAN(), 3);
  EXPECT_EQ(St->FieldByName("BDCODJUS").AsInteger(), 12);
  EXPECT_EQ(St->GetORDEMSTATUS(), 1);
  for (const auto& c : wCasos) {
    // The search places the manager on the header before its status is read. Headers 1 and 2 must
    // still have the status 2 they were given.
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(c.chave)}));
    EXPECT_EQ(H->GetCODSTATUSLAN(), c.chave == 3 ? 3 : 2);
  }
}

TEST_F(CabecalhoMercadorias, SugestaoDaChaveDeAcesso) {
  SQL("UPDATE TEMPRESAS SET BDCNPJEMP = '11.222.333/0001-81' WHERE BDCODEMP = 1");
  std::unique_ptr<TDAOFactory> E(TDAOFactory::Create(nullptr, "dmYKConsulta", "tb", "TEMPRESAS", 0, tpTable, ""));
  // The query supplies the two columns used for the suggestion, with the state as a constant. The
  // CNPJ is stored with punctuation, and the key part must come out as its 14 digits.
  E->CommandText("select 'SP' as BDSIGLAUF, BDCNPJEMP from TEMPRESAS where BDCODEMP = 1");
  auto* H = Saida(55, Variant("123"), Variant("123"), "");
  H->Edit();
  H->SetSERIE("1");
  H->SetDATAEMISSAO(EncodeDate(2024, 3, 5));
  H->Post();
  TChaveNFE K;
  // The parts are brought to their width in the key: series 1 becomes 001, number 123 becomes
  // 000000123, and the issue date of March 2024 becomes 2403.
  TLancamentoEntSaiMGR::SugereNFeImportacao(E.get(), H, &K);
  EXPECT_EQ(K.GetRefEmis(), "2403");
  EXPECT_EQ(K.GetSiglaUF(), "SP");
  EXPECT_EQ(K.GetCNPJ(), "11222333000181");
  EXPECT_EQ(K.GetModelo(), "55");
  EXPECT_EQ(K.GetSerie(), "001");
  EXPECT_EQ(K.GetNumDoc(), "000000123");
  // K still holds the parts suggested for H. The # read afterwards therefore proves that the
  // second call cleared them.
  auto* H2 = Saida(55, Variant("123"), Variant("123"), ChaveValida());
  TLancamentoEntSaiMGR::SugereNFeImportacao(E.get(), H2, &K);  // has a key: parts cleared only
  EXPECT_EQ(K.GetRefEmis(), "#");
}

TEST_F(CabecalhoMercadorias, CopiaDeOutroGerente) {
  auto* O = Saida(1, Variant("5"), Variant("5"), "");
  auto* N = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  N->Append();
  N->SetCODEMP(1);
  N->SetCHAVE(99);
  N->Post();
  // The fields go into the current row of N, which must exist beforehand; no row is added. The row
  // is left in edit state, so posting it is up to the caller.
  N->CarregaCampos(O);
  EXPECT_EQ(N->RecordCount(), 1);
  EXPECT_EQ(N->GetCHAVE(), 99);  // keeps its own key
  EXPECT_EQ(N->GetCODTER(), 45);
  EXPECT_EQ(N->GetState(), sdEditDAO);
  EXPECT_TRUE(N->FIsMemoryIntegracao);
}

// The classification of an item's nature, as the review of an import asks it of the natures manager
// the importer loaded whole: a registered nature and one the database lacks are answered, and the
// manager keeps every nature it held (a nature missing from the table emptied it, and every later
// item then asked the database again).
TEST_F(CabecalhoMercadorias, ClassifyingANatureKeepsTheNaturesTheManagerHolds) {
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNOMENAT) VALUES (5102900, 'VENDA', 'Venda teste')");
  c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNOMENAT) VALUES (5405900, 'VENDA ST', 'Venda ST teste')");
  TComponent wDono(nullptr);
  TNaturezaOperacaoMGR* n = TNaturezaOperacaoMGR::CreateMGR(&wDono, false);
  n->CommandText("select * from OKA_BASE_TNATOP");
  // The table may hold natures besides the two inserted, so the count is taken from the manager
  // and compared after each question.
  const int wTodas = n->RecordCount();
  ASSERT_GE(wTodas, 2);
  struct TCaso {
    int Natureza;
    const char* Classificacao;
  };
  // The unknown nature stands between two registered ones: the last question would show it if the
  // failed search had emptied the manager.
  for (const TCaso& k : {TCaso{5102900, "VENDA"}, TCaso{9999999, ""}, TCaso{5405900, "VENDA ST"}}) {
    SCOPED_TRACE(k.Natureza);
    EXPECT_EQ(n->GetClassificaocaNatureza(k.Natureza), k.Classificacao);
    EXPECT_EQ(n->RecordCount(), wTodas);
  }
  // A manager that holds no nature asks the table, as before.
  TNaturezaOperacaoMGR* v = TNaturezaOperacaoMGR::CreateMGR(&wDono, false);
  EXPECT_EQ(v->GetClassificaocaNatureza(5405900), "VENDA ST");
}

TEST_F(CabecalhoMercadorias, TelasDeTotais) {
  std::vector<std::string> wTelas, wTextos;
  for (const char* t : {"TfrConsultaTotLanEspEstado", "TfrConsultaTotLanEspNCM"})
    TPackagesUtil::RegistraTela(t, [&](const TPedidoTela& p) {
      wTelas.push_back(p.FNomeClasse);
      wTextos.push_back(static_cast<TStringList*>(p.FObjetos.at(0).FObjeto)->Text());
    });
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  H->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = 1");
  H->ChamaTelaTotaisPorEstado();
  H->ChamaTelaTotaisPorProdutoNCM();
  // The callbacks refer to the local vectors, so they must be removed before the test ends. This
  // is done ahead of the checks, some of which could leave the test early.
  TPackagesUtil::RemoveTodasTelas();
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrConsultaTotLanEspEstado", "TfrConsultaTotLanEspNCM"}));
  // The filter of the manager's own query must reach the screen, so that the totals cover the same
  // entries as the list.
  EXPECT_NE(wTextos.at(0).find("where BDCODEMP = 1"), std::string::npos);
}

}  // namespace
