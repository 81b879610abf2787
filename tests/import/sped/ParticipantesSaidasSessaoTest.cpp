// The participant of the exits a SPED file stages: each exit, staged with its participant's document
// only, is stored with the participant registered under that document (the lowest code when two
// share it), whether the participant was already stored or is new in the file, and whatever the
// order in which the file's notes name them. Runs of the command without a screen and attended runs,
// into two companies, each twice: the first with a note the database refuses in the middle of the
// exits' packet, the second stores it and finds the others stored. A cancelled note names no one.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "import/framework/RestosSessaoTeste.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ParticipantesSaidasSessaoTest_ {

struct TParticipanteArquivo {
  const char* FCodigoArquivo;
  const char* FCNPJ;         // as the file writes it
  const char* FCNPJMascara;  // as the registry keeps it
};
// F1 is stored as 45, F3 twice (46 and 47), F2 is new to the database.
const TParticipanteArquivo cParticipantes[] = {{"F1", "11222333000181", "11.222.333/0001-81"},
                                               {"F2", "55666777000181", "55.666.777/0001-81"},
                                               {"F3", "22333444000181", "22.333.444/0001-81"}};
constexpr int cNotas = 8;
constexpr int cCancelada = 9;

// The participant of note prNota: F1, F2, F3, F1, ... (consecutive notes never share one).
const TParticipanteArquivo& ParticipanteNota(int prNota) { return cParticipantes[(prNota - 1) % 3]; }

std::string Chave(int prNota) {
  char w[64];
  std::snprintf(w, sizeof w, "352403123456780001955500100%07d100000000", prNota);
  return teste::ComDigitoChave(w);
}

// An exit of one item as the file brings it: its C100 (participant prPart, number prNumero, access
// key prChave, issued and left on prDia), its C170 and its C190, of the amounts of prN.
void PoeSaida(std::vector<std::string>& a, const std::string& prPart, int prNumero, const std::string& prChave,
              const std::string& prDia, int prN) {
  const std::string v = std::to_string(100 + prN) + ",00", i = std::to_string(18 + prN) + ",00";
  a.push_back("|C100|1|0|" + prPart + "|55|00|1|" + std::to_string(prNumero) + "|" + prChave + "|" + prDia + "|" + prDia +
              "|" + v + "|0|0|0|" + v + "|9|0|0|0|" + v + "|" + i + "|0|0|0|0|0|0|0|");
  a.push_back("|C170|1|P1|PRODUTO UM|1|UN|" + v + "|0|0|000|5102||" + v + "|18,00|" + i +
              "|0|0|0|0|||0|0|0|01|0|0|||0|01|0|0|||0||");
  a.push_back("|C190|000|5102|18,00|" + v + "|" + v + "|" + i + "|0|0|0|0||");
}

// March 2024 of the company of prCNPJ: cNotas outgoing NF-e of one item each, then a cancelled one;
// note n names the participant of note n + prDesloca.
std::vector<std::string> Arquivo(const std::string& prCNPJ, int prDesloca = 0) {
  std::vector<std::string> a = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|"};
  for (const TParticipanteArquivo& p : cParticipantes)
    a.push_back(std::string("|0150|") + p.FCodigoArquivo + "|PARTICIPANTE " + p.FCodigoArquivo + "|1058|" + p.FCNPJ +
                "||111|3550308||RUA A|1||CENTRO|");
  a.push_back("|0190|UN|UNIDADE|");
  a.push_back("|0200|P1|PRODUTO UM|||UN|00|22030000||||18,00||");
  a.push_back("|0990|" + std::to_string(a.size() + 1) + "|");
  const size_t wInicioC = a.size();
  a.push_back("|C001|0|");
  for (int n = 1; n <= cNotas; ++n) {
    PoeSaida(a, ParticipanteNota(n + prDesloca).FCodigoArquivo, n, Chave(n), "05032024", n);
  }
  a.push_back("|C100|1|0||55|02|1|" + std::to_string(cCancelada) + "|" + Chave(cCancelada) + "|||||||||||||||||||||");
  a.push_back("|C990|" + std::to_string(a.size() - wInicioC + 1) + "|");
  a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
  return a;
}

// The companies, the supplier 45 and the participant of document 22.333.444/0001-81 registered
// twice, the higher code first.
void Cadastros(TConexaoBanco& prCon) {
  teste::EmpresasSpedTeste(prCon, true);
  teste::FornecedorSpedTeste(prCon);
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Segundo cadastro', "
                "'22.333.444/0001-81', 3550308)");
  prCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Primeiro cadastro', "
                "'22.333.444/0001-81', 3550308)");
}


// The runs each test makes: the command's for company 1 and an attended one for company 4, each
// company's file naming its own CNPJ.
struct TRodadaSped {
  bool FComando;  // the command's run; else the attended one
  int FEmpresa;
  const char* FCNPJ;
};
const TRodadaSped cRodadas[] = {{true, 1, "12345678000195"}, {false, 4, "98765432000198"}};

class ParticipantesSaidasSessao : public teste::TExecucaoSpedTeste {
protected:
  ParticipantesSaidasSessao() : TExecucaoSpedTeste("sped-participantes-saidas") {}
  void SetUp() override {
    Cadastros(Con());
    // Low codes of other documents, which a participant staged new by the run may be numbered with.
    for (int c = 1; c <= 3; ++c)
      SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (" + std::to_string(c) +
          ", 'Outro documento', '77.888.999/000" + std::to_string(c) + "-00', 3550308)");
    teste::NaturezasSpedTeste(Con(), {5102000});
    teste::RecusaSaidaSpedTeste(true);
  }
  void TearDown() override { teste::RecusaSaidaSpedTeste(false); }

  // The stored exits of a company: number, situation, the document and code of their participant.
  std::vector<std::string> Saidas(int prEmpresa) {
    return Linhas("SELECT S.BDNUMDOCINI, S.BDCODSITNF, T.BDCGCTER, S.BDCODTER FROM OKA_EMP_TMOVSAI S LEFT JOIN "
                  "TTERCEIRO T ON T.BDCODTER = S.BDCODTER WHERE S.BDCODEMP = " + std::to_string(prEmpresa) +
                  " ORDER BY S.BDNUMDOCINI");
  }
  // What Saidas should read: the notes of the file (but prFora), each with the participant its
  // document names (F3: the lower of its two codes; F2: the one code the run registered for it).
  std::vector<std::string> Esperadas(int prFora, int prDesloca = 0) {
    const std::vector<std::string> wNovo = Linhas("SELECT BDCODTER FROM TTERCEIRO WHERE BDCGCTER = '55.666.777/0001-81'");
    EXPECT_EQ(wNovo.size(), 1u) << ::testing::PrintToString(wNovo);
    const std::string wCodNovo = wNovo.empty() ? std::string("?") : wNovo.front();
    std::vector<std::string> w;
    for (int n = 1; n <= cNotas; ++n) {
      if (n == prFora) continue;
      const TParticipanteArquivo& p = ParticipanteNota(n + prDesloca);
      const std::string c = p.FCodigoArquivo == std::string("F1") ? "45" : p.FCodigoArquivo == std::string("F3") ? "46" : wCodNovo;
      w.push_back(std::to_string(n) + "|0|" + p.FCNPJMascara + "|" + c);
    }
    w.push_back(std::to_string(cCancelada) + "|2|null|null");
    return w;
  }
};

TEST_F(ParticipantesSaidasSessao, EachStagedExitIsStoredWithTheParticipantOfItsDocumentByEveryRunAndCompany) {
  for (const auto& k : cRodadas) {
    const std::string wArquivo = Grava(Arquivo(k.FCNPJ));
    for (const int wRecusada : {5, 0}) {
      SCOPED_TRACE("company " + std::to_string(k.FEmpresa) + (wRecusada ? ", note refused" : ", second run"));
      teste::gNotaRecusadaSpedTeste = wRecusada;
      ExecutaSpedPorTipo(k.FComando ? tsComando : tsAssistida, k.FEmpresa, wArquivo, false, [](TImportacaoSpedMGR&) {});
      teste::gNotaRecusadaSpedTeste = 0;
      EXPECT_EQ(Saidas(k.FEmpresa), Esperadas(wRecusada)) << ::testing::PrintToString(FRetidas);
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '55.666.777/0001-81'"),
                std::vector<std::string>{"1"});
      EXPECT_EQ(teste::RestosSessaoTeste(Con()), std::vector<std::string>{});
      EXPECT_EQ(teste::SessoesRetidasDivergentesTeste(Con()), "");
      ConfereLivros();
    }
  }
  // The first company's exits are untouched by the second's runs.
  EXPECT_EQ(Saidas(1), Esperadas(0));
}

// The same file again with every note naming another participant: a note already stored is not
// staged again, so each stored exit keeps the participant, the rows and the postings of the first
// run (one exit per note), and the other participants' documents register no one new; run once
// more, nothing changes. The command's run and an attended one, each for its company; ledger and
// orphan checks after each run.
TEST_F(ParticipantesSaidasSessao, AnExitImportedAgainWithAnotherParticipantKeepsTheStoredOne) {
  for (const auto& k : cRodadas) {
    const std::string wEmp = std::to_string(k.FEmpresa);
    const std::string wItens = "SELECT COUNT(*), SUM(BDVLRCONTAB) FROM OKA_EMP_TMOVSAIITENS WHERE BDCODEMP = " + wEmp;
    std::vector<std::string> wItensPrimeira;
    for (const int wDesloca : {0, 1, 1}) {
      SCOPED_TRACE("company " + wEmp + ", participants of note n + " + std::to_string(wDesloca));
      ExecutaSpedPorTipo(k.FComando ? tsComando : tsAssistida, k.FEmpresa, Grava(Arquivo(k.FCNPJ, wDesloca)), false,
                         [](TImportacaoSpedMGR&) {});
      EXPECT_EQ(Saidas(k.FEmpresa), Esperadas(0)) << ::testing::PrintToString(FRetidas);
      if (wDesloca == 0) wItensPrimeira = Linhas(wItens);
      EXPECT_EQ(Linhas(wItens), wItensPrimeira);
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '55.666.777/0001-81'"),
                std::vector<std::string>{"1"});
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), std::vector<std::string>{"0"});
      EXPECT_EQ(teste::RestosSessaoTeste(Con()), std::vector<std::string>{});
      ConfereLivros();
    }
  }
  EXPECT_EQ(Saidas(1), Esperadas(0));
}

}  // namespace ParticipantesSaidasSessaoTest_

namespace ParticipantesSaidasSessaoTest_ {

// The exits of a file staged for the review take their participant as the confirm stores them: the lower code of a participant registered twice, the one a participant
// new to the database is registered with, the registered participant without a document of the name
// of a participant abroad, and a participant another road registers while the run is under way (a
// code below any the run gives). The exit of a locked day stays staged, its participant given in the
// session as before. The command's run and an attended one, each for its company, twice; the first
// company's exits untouched by the second's; ledger and orphan checks after each run.
class ParticipantesSaidasConfirmacao : public teste::TExecucaoSpedTeste {
protected:
  ParticipantesSaidasConfirmacao() : TExecucaoSpedTeste("sped-participantes-confirmacao") {}
  void SetUp() override {
    Cadastros(Con());
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODUF) VALUES (48, 'Cliente Exterior', NULL, 29)");
    // Another road registers the participant of document 66.777.888/0001-81 as soon as the run stages
    // an exit of it, under a code below any the run gives.
    SQL("CREATE TRIGGER TG_TESTE_OUTRO_CAMINHO FOR TMP_OKA_EMP_TMOVSAI_TEMP AFTER INSERT AS BEGIN "
        "IF (NEW.BDCNPJ = '66.777.888/0001-81') THEN UPDATE OR INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, "
        "BDCODCID) VALUES (5, 'Outro caminho', '66.777.888/0001-81', 3550308) MATCHING (BDCODTER); END");
    teste::NaturezasSpedTeste(Con(), {5102000});
    int wCodigo = 0;
    for (int e : {1, 4})
      SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
          std::to_string(++wCodigo) + ", " + std::to_string(e) + ", 3, '2024-03-20', '2024-03-20')");
  }

  // Notes 1 to 4 of participants F1 (45), F3 (46 and 47), F2 (new), F4 (abroad, 48), then note 5 of
  // F5 (the other road's) and note 6 of F3 on the locked day.
  static std::vector<std::string> Arquivo(const std::string& prCNPJ) {
    std::vector<std::string> a = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                  "|0001|0|",
                                  "|0150|F1|PARTICIPANTE F1|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0150|F2|PARTICIPANTE F2|1058|55666777000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0150|F3|PARTICIPANTE F3|1058|22333444000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0150|F4|CLIENTE EXTERIOR|2496|||||||||",
                                  "|0150|F5|PARTICIPANTE F5|1058|66777888000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0190|UN|UNIDADE|",
                                  "|0200|P1|PRODUTO UM|||UN|00|22030000||||18,00||"};
    a.push_back("|0990|" + std::to_string(a.size() + 1) + "|");
    const size_t wInicioC = a.size();
    a.push_back("|C001|0|");
    const std::pair<const char*, const char*> cNotas[] = {{"F1", "05032024"}, {"F3", "05032024"}, {"F2", "05032024"},
                                                          {"F4", "05032024"}, {"F5", "05032024"}, {"F3", "20032024"}};
    int n = 0;
    for (const auto& [wPart, wDia] : cNotas) {
      ++n;
      char wChave[64];
      std::snprintf(wChave, sizeof wChave, "352403123456780001955500100%07d100000000", 700 + n);
      PoeSaida(a, wPart, 700 + n, teste::ComDigitoChave(wChave), wDia, n);
    }
    a.push_back("|C990|" + std::to_string(a.size() - wInicioC + 1) + "|");
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return a;
  }
  std::vector<std::string> Guardadas(int prEmpresa) {
    return Linhas("SELECT S.BDNUMDOCINI, S.BDCODTER FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = " +
                  std::to_string(prEmpresa) + " ORDER BY S.BDNUMDOCINI");
  }
  std::vector<std::string> Esperadas() {
    const std::vector<std::string> wNovo = Linhas("SELECT BDCODTER FROM TTERCEIRO WHERE BDCGCTER = '55.666.777/0001-81'");
    EXPECT_EQ(wNovo.size(), 1u) << ::testing::PrintToString(wNovo);
    const std::string wCodNovo = wNovo.empty() ? std::string("?") : wNovo.front();
    return {"701|45", "702|46", "703|" + wCodNovo, "704|48", "705|5"};
  }
};

TEST_F(ParticipantesSaidasConfirmacao, StagedExitsTakeTheParticipantTheirDocumentNamesAtTheConfirm) {
  for (const auto& k : cRodadas) {
    const std::string wArquivo = Grava(Arquivo(k.FCNPJ));
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE("company " + std::to_string(k.FEmpresa) + ", run " + std::to_string(wVez));
      ExecutaSpedPorTipo(k.FComando ? tsComando : tsAssistida, k.FEmpresa, wArquivo, false, [](TImportacaoSpedMGR&) {});
      EXPECT_EQ(Guardadas(k.FEmpresa), Esperadas()) << ::testing::PrintToString(FRetidas);
      // The exit of the locked day waits in the session with its participant.
      EXPECT_EQ(Linhas("SELECT BDCODEMP, BDNUMDOCINI, BDCODTER, BDINCONSISTENTE FROM TMP_OKA_EMP_TMOVSAI_TEMP "
                       "ORDER BY 1, 2"),
                std::vector<std::string>{std::to_string(k.FEmpresa) + "|706|46|1"});
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '55.666.777/0001-81'"),
                std::vector<std::string>{"1"});
      ConfereLivros();
    }
  }
  EXPECT_EQ(Guardadas(1), Esperadas());
}

}  // namespace ParticipantesSaidasSessaoTest_

namespace ParticipantesSaidasSessaoTest_ {

// The participant each exit of a file takes, in an office whose registry holds several participants
// under one document and several without a document of one name: a document's lowest code wins
// whatever the order they were registered in; a participant abroad takes the lowest code of those
// registered without a document (none, or blanks only) under its name, upper or lower case and spaces
// at its ends aside, never one of that name with a document. The exits are staged for the review and
// stored at its confirm (the command's run and an attended one, each for its company), twice; the
// first company's exits untouched by the second's; ledger and orphan checks after each run.
struct TCasoParticipante {
  const char* FCaso;
  const char* F0150;  // the file's participant, after "|0150|"
  int FCodigo;        // the code its exit is stored with
};
const TCasoParticipante cCasosParticipante[] = {
    {"document registered three times, the lowest code last", "P1|PARTICIPANTE P1|1058|33444555000181||111|3550308||RUA A|1||CENTRO|", 61},
    {"document registered twice, the lowest code first", "P2|PARTICIPANTE P2|1058|44555666000181||111|3550308||RUA A|1||CENTRO|", 64},
    {"abroad, the name in other case and spaced", "P3| cliente exterior |2496|||||||||", 57},
    {"abroad, a name registered once without a document", "P4|Comprador Lisboa|6076|||||||||", 68},
};

class ParticipantesSaidasCadastroComum : public teste::TExecucaoSpedTeste {
protected:
  ParticipantesSaidasCadastroComum() : TExecucaoSpedTeste("sped-participantes-cadastro-comum") {}
  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    const char* cCadastros[] = {
        "63, 'Terceiro cadastro', '33.444.555/0001-81', 3550308, NULL",
        "62, 'Segundo cadastro', '33.444.555/0001-81', 3550308, NULL",
        "61, 'Primeiro cadastro', '33.444.555/0001-81', 3550308, NULL",
        "64, 'Primeiro cadastro', '44.555.666/0001-81', 3550308, NULL",
        "65, 'Segundo cadastro', '44.555.666/0001-81', 3550308, NULL",
        // Of the name abroad: with a document (never taken), without one, with blanks for one.
        "56, 'CLIENTE EXTERIOR', '77.666.555/0001-81', 3550308, NULL",
        "58, 'Cliente Exterior', NULL, NULL, 29",
        "57, '  CLIENTE EXTERIOR ', '   ', NULL, 29",
        "59, 'cliente exterior', '', NULL, 29",
        "67, 'COMPRADOR LISBOA', '11.222.333/0001-81', 3550308, NULL",
        "68, 'COMPRADOR LISBOA', NULL, NULL, 29",
    };
    for (const char* c : cCadastros)
      SQL(std::string("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDCODUF) VALUES (") + c + ")");
    teste::NaturezasSpedTeste(Con(), {5102000});
  }
  static std::vector<std::string> Arquivo(const std::string& prCNPJ) {
    std::vector<std::string> a = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                  "|0001|0|"};
    for (const auto& k : cCasosParticipante) a.push_back(std::string("|0150|") + k.F0150);
    a.push_back("|0190|UN|UNIDADE|");
    a.push_back("|0200|P1|PRODUTO UM|||UN|00|22030000||||18,00||");
    a.push_back("|0990|" + std::to_string(a.size() + 1) + "|");
    const size_t wInicioC = a.size();
    a.push_back("|C001|0|");
    int n = 0;
    for (const auto& k : cCasosParticipante) {
      ++n;
      char wChave[64];
      std::snprintf(wChave, sizeof wChave, "352403123456780001955500100%07d100000000", 800 + n);
      const std::string wPart(k.F0150, std::string(k.F0150).find('|'));
      PoeSaida(a, wPart, 800 + n, teste::ComDigitoChave(wChave), "05032024", n);
    }
    a.push_back("|C990|" + std::to_string(a.size() - wInicioC + 1) + "|");
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return a;
  }
  std::vector<std::string> Guardadas(int prEmpresa) {
    return Linhas("SELECT S.BDNUMDOCINI, S.BDCODTER FROM OKA_EMP_TMOVSAI S WHERE S.BDCODEMP = " +
                  std::to_string(prEmpresa) + " ORDER BY S.BDNUMDOCINI");
  }
};

TEST_F(ParticipantesSaidasCadastroComum, EachExitTakesTheLowestCodeOfItsDocumentOrOfItsNameAbroad) {
  std::vector<std::string> wEsperadas;
  int n = 0;
  for (const auto& k : cCasosParticipante) wEsperadas.push_back(std::to_string(800 + ++n) + "|" + std::to_string(k.FCodigo));
  for (const auto& r : cRodadas) {
    const std::string wArquivo = Grava(Arquivo(r.FCNPJ));
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE("company " + std::to_string(r.FEmpresa) + ", run " + std::to_string(wVez));
      ExecutaSpedPorTipo(r.FComando ? tsComando : tsAssistida, r.FEmpresa, wArquivo, false, [](TImportacaoSpedMGR&) {});
      const std::vector<std::string> wGuardadas = Guardadas(r.FEmpresa);
      EXPECT_EQ(wGuardadas, wEsperadas) << ::testing::PrintToString(FRetidas);
      for (size_t c = 0; c < std::size(cCasosParticipante) && c < wGuardadas.size(); ++c)
        EXPECT_EQ(wGuardadas[c], wEsperadas[c]) << cCasosParticipante[c].FCaso;
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO"), std::vector<std::string>{"11"});
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), std::vector<std::string>{"0"});
      EXPECT_EQ(teste::RestosSessaoTeste(Con()), std::vector<std::string>{});
      ConfereLivros();
    }
  }
  EXPECT_EQ(Guardadas(1), wEsperadas);
}

}  // namespace ParticipantesSaidasSessaoTest_
