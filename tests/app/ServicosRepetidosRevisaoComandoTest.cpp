// The review's look for staged service notes the company already has, over entries stored by
// "escrita importar nfse" (Cecam notes 7 and 8, and a note numbered 0, stored without a number, for
// companies 3 and 4 alike). For each rule of repeated entries the review offers, notes staged on
// the entry screen for company 3 (one copy of stored note 7 in another letter case and with blanks
// where the stored one has nulls, one copy of the note without number, and one note differing from
// note 7 in a single attribute each) are found repeated exactly when every attribute the rule
// compares is equal, and always against company 3's entries; the query reads the stored entries by
// the index on their number. A second run of the command with the notes and a new one keeps the
// stored ones and imports the new one only. The ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"

namespace escrita {
namespace ServicosRepetidosRevisaoComandoTest_ {

using namespace teste;

// The rule of repeated service entries: the eight switches, in the order of OKA_BASE_TCONFLANCREPETIDOS.
struct TRegra {
  bool Numeros, Natureza, Serie, Especie, Data, Participante, Chave, Atividade;
};

// The staged notes: copies of stored note 7 (or of the note without number) with one attribute changed.
enum TVariante {
  vIgual = 1,        // note 7 with its series, species and code in small letters and a blank sub-series
  vSemNumero,        // the note stored without number, staged with blank numbers
  vSemNumeroNulo,    // the same, staged with null numbers
  vNumero,           // another number (9)
  vSerie,            // another series
  vEspecie,          // another species
  vParticipante,     // another participant
  vChave,            // another verification code
  vData,             // another issue date
  vNatureza,         // another nature on its item
  vAtividade,        // another municipal activity on its item
};

struct TCaso {
  const char* Nome;
  TRegra Regra;
  bool Folha;                   // the payroll product present
  std::set<int> NaoRepetidas;   // the variants not found repeated
};

const std::set<int> cTodas{vIgual, vSemNumero, vSemNumeroNulo, vNumero, vSerie, vEspecie,
                           vParticipante, vChave, vData, vNatureza, vAtividade};

// (The full rule compares no participant of an issued note, nor the nature of its items.)
const TCaso cCasos[] = {
    {"FullRule", {true, true, true, true, true, true, true, true}, false,
     {vNumero, vSerie, vEspecie, vChave, vData, vAtividade}},
    {"FullRuleWithPayroll", {true, true, true, true, true, true, true, true}, true,
     {vNumero, vSerie, vEspecie, vChave, vData, vAtividade}},
    {"Numbers", {true, false, false, false, false, false, false, false}, false, {vNumero}},
    {"NumbersWithPayroll", {true, false, false, false, false, false, false, false}, true, {vNumero}},
    {"NumbersAndNature", {true, true, false, false, false, false, false, false}, false, {vNumero, vNatureza}},
    {"NumbersAndSeries", {true, false, true, false, false, false, false, false}, false, {vNumero, vSerie}},
    {"NumbersAndSpecies", {true, false, false, true, false, false, false, false}, false, {vNumero, vEspecie}},
    {"NumbersAndDate", {true, false, false, false, true, false, false, false}, false, {vNumero, vData}},
    {"NumbersAndParticipant", {true, false, false, false, false, true, false, false}, false, {vNumero, vParticipante}},
    {"NumbersAndKey", {true, false, false, false, false, false, true, false}, false, {vNumero, vChave}},
    {"NumbersAndActivity", {true, false, false, false, false, false, false, true}, false, {vNumero, vAtividade}},
    {"SeriesKeyAndParticipantWithoutNumbers", {false, false, true, false, false, true, true, false}, false,
     {vSerie, vParticipante, vChave}},
};

void PrintTo(const TCaso& c, std::ostream* o) { *o << c.Nome; }

const char* Booleano(bool b) { return b ? "'TRUE'" : "'FALSE'"; }

// A stored entry's header and first item, as the review compares them.
struct TGuardada {
  int Chave = 0, CodTer = 0;
  Variant NumIni, NumFim, Especie, Serie, Data, ChaveNFe, Natureza, Atividade;
};

TGuardada Guardada(TConexaoBanco& c, int prEmp, const std::string& prCondicao) {
  const auto l = c.ConsultaSQL(
      "select s.BDCHAVE, s.BDCODTER, s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDESPECIE, s.BDSERIE, s.BDDATAEMISSAO, "
      "s.BDCHAVENFE, i.BDCODNAT, i.BDCODATVM from OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
      "s.BDCODEMP and i.BDCHAVE = s.BDCHAVE and i.BDORDEM = 1 where s.BDCODEMP = " +
      std::to_string(prEmp) + " and " + prCondicao);
  EXPECT_EQ(l.size(), 1u) << prCondicao;
  if (l.size() != 1) return {};
  return {static_cast<int>(l[0][0].AsInt64Def()), static_cast<int>(l[0][1].AsInt64Def()), l[0][2], l[0][3], l[0][4],
          l[0][5], l[0][6], l[0][7], l[0][8], l[0][9]};
}

class ServicosRepetidosRevisao : public TPastaTeste, public ::testing::WithParamInterface<TCaso> {
protected:
  void TearDown() override { DefineSistemasSessao(0); }
};

const TCasoLeiauteNFSe cCecam{"Cecam", 30, 3513009, "", {"cecam/notas.xml", "cecam/sem-numero.xml"}, {}, "", ""};

TEST_P(ServicosRepetidosRevisao, StagedNotesRepeatStoredOnesByTheRuleOnly) {
  const TCaso& k = GetParam();
  TBancoTeste b;
  PreparaEmpresasNFSe(b, cCecam);
  if (HasFatalFailure()) return;
  TConexaoBanco& C = b.Conexao();
  std::string s;
  for (int wEmp : {3, 4}) {
    const auto a = ArquivosNFSe(cCecam, wEmp, FPasta / std::to_string(wEmp));
    ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa " + std::to_string(wEmp) + " " + ArgumentosShell(a), s), 0) << s;
    ASSERT_EQ(s.substr(0, s.find("; já gravadas")), "Arquivos lidos: 2; notas importadas: 3") << s;
  }
  ConfereLivrosNFSe(C);
  const TGuardada g7 = Guardada(C, 3, "s.BDNUMDOCINI = '7'"), g0 = Guardada(C, 3, "s.BDNUMDOCINI is null");
  ASSERT_TRUE(g0.NumFim.IsNull());
  ASSERT_FALSE(g7.Serie.IsNull() || g7.Especie.IsNull() || g7.ChaveNFe.IsNull());
  const int wOutroTer = static_cast<int>(
      C.ValorSQL("select first 1 BDCODTER from TTERCEIRO where BDCODTER <> " + std::to_string(g7.CodTer)).AsInt64Def());
  ASSERT_GT(wOutroTer, 0);

  C.ExecSQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (BDCODIGO, BDNRNOTASER, BDNATOPSER, "
                        "BDSERIESER, BDESPECIESER, BDDATAEMISER, BDPARTSER, BDCHAVENFSER, BDCODATVMSER) VALUES (1, ") +
            Booleano(k.Regra.Numeros) + ", " + Booleano(k.Regra.Natureza) + ", " + Booleano(k.Regra.Serie) + ", " +
            Booleano(k.Regra.Especie) + ", " + Booleano(k.Regra.Data) + ", " + Booleano(k.Regra.Participante) + ", " +
            Booleano(k.Regra.Chave) + ", " + Booleano(k.Regra.Atividade) + ") MATCHING (BDCODIGO)");
  DefineSistemasSessao(k.Folha ? cSistemaFolha : 0);

  auto wDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* M = TLancamentoServicoMGR::CreateMgr(wDono.get(), true, true);
  auto Encena = [&](int prChave, const TGuardada& g, auto&& prMuda) {
    TGuardada n = g;
    Variant wSubSerie(std::string(""));
    prMuda(n);
    M->Append();
    M->FN("BDCODEMP").SetAsInteger(3);
    M->FN("BDCHAVE").SetAsInteger(prChave);
    M->FN("BDTIPLAN").SetAsInteger(0);
    M->FN("BDNUMDOCINI").SetAsVariant(n.NumIni);
    M->FN("BDNUMDOCFIM").SetAsVariant(n.NumFim);
    M->FN("BDESPECIE").SetAsVariant(n.Especie);
    M->FN("BDSERIE").SetAsVariant(n.Serie);
    M->FN("BDSUBSERIE").SetAsVariant(wSubSerie);
    M->FN("BDDATAEMISSAO").SetAsVariant(n.Data);
    M->FN("BDCHAVENFE").SetAsVariant(n.ChaveNFe);
    M->FN("BDCODTER").SetAsInteger(n.CodTer);
    M->Post();
    C.ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM) VALUES (3, " +
              std::to_string(prChave) + ", 1, " + n.Natureza.AsString() + ", " +
              (n.Atividade.IsNull() ? std::string("NULL") : n.Atividade.AsString()) + ")");
  };
  auto Minusculas = [](Variant& v) { v = Variant(LowerCase(v.AsString())); };
  Encena(vIgual, g7, [&](TGuardada& n) {
    Minusculas(n.Serie);
    Minusculas(n.Especie);
    Minusculas(n.ChaveNFe);
  });
  Encena(vSemNumero, g0, [](TGuardada& n) { n.NumIni = n.NumFim = Variant(std::string("")); });
  Encena(vSemNumeroNulo, g0, [](TGuardada&) {});
  Encena(vNumero, g7, [](TGuardada& n) { n.NumIni = n.NumFim = Variant(std::string("9")); });
  Encena(vSerie, g7, [](TGuardada& n) { n.Serie = Variant(std::string("B")); });
  Encena(vEspecie, g7, [](TGuardada& n) { n.Especie = Variant(std::string("NFS")); });
  Encena(vParticipante, g7, [&](TGuardada& n) { n.CodTer = wOutroTer; });
  Encena(vChave, g7, [](TGuardada& n) { n.ChaveNFe = Variant(std::string("CV9")); });
  Encena(vData, g7, [](TGuardada& n) { n.Data = Variant(TDateTime(n.Data.AsDateTime().Value + 1)); });
  Encena(vNatureza, g7, [](TGuardada& n) { n.Natureza = Variant(n.Natureza.AsInt64Def() + 16000); });
  Encena(vAtividade, g7, [&](TGuardada& n) { n.Atividade = Variant(n.Atividade.AsInt64Def() + 1000); });

  M->CarregaLancamentosRepetidos();
  std::set<int> wNao = cTodas;
  for (const auto& [wStaged, r] : M->GetListaRecNoExistentes()) {
    wNao.erase(wStaged);
    EXPECT_EQ(r.FCodEmp, 3) << "staged " << wStaged;
    if (!k.Regra.Numeros) continue;
    EXPECT_EQ(r.FChaveLan, wStaged == vSemNumero || wStaged == vSemNumeroNulo ? g0.Chave : g7.Chave) << "staged " << wStaged;
  }
  EXPECT_EQ(wNao, k.NaoRepetidas);

  // The stored entries are read by their number where the rule compares it: for the rows held in
  // memory and for those of an import session.
  if (k.Regra.Numeros)
    for (int wSessao : {0, 1}) {
      const std::string p = C.PlanoSQL(M->GetSQLLancamentosRepetidos(wSessao));
      size_t wLidas = 0;
      for (size_t i = p.find("\"OKA_EMP_TMOVSER\" as \"SER\""); i != std::string::npos;
           i = p.find("\"OKA_EMP_TMOVSER\" as \"SER\"", i + 1)) {
        ++wLidas;
        const std::string wLeitura = p.substr(i, p.find("-> Table", i) - i);
        EXPECT_NE(wLeitura.find("Index \"IX_OKA_EMP_TMOVSER_NUMDOC\" Range Scan (full match)"), std::string::npos)
            << "session " << wSessao << "\n" << p;
        EXPECT_EQ(wLeitura.find("partial match"), std::string::npos) << "session " << wSessao << "\n" << p;
      }
      EXPECT_GT(wLidas, 0u) << p;
    }
  wDono.reset();
  C.ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSERITENS");

  // The command again, with the notes and a new one, under the same rule (one line a stored record
  // told, two for note 7's items): the stored notes stay as they were, the new one is imported;
  // company 4 keeps its entries.
  const auto wAntes3 = LinhasCompletasNFSe(C, 3), wAntes4 = LinhasCompletasNFSe(C, 4);
  std::vector<std::string> a = ArquivosNFSe(cCecam, 3, FPasta / "3");
  a.push_back(FixtureNFSe("cecam/nota-nova.xml"));
  ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + ArgumentosShell(a), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 3; notas importadas: 1; já gravadas: 4") << s;
  // (By number: the stored notes first, then note 9.)
  auto wDepois = LinhasCompletasNFSe(C, 3);
  wDepois.resize(std::min(wDepois.size(), wAntes3.size()));
  EXPECT_EQ(wDepois, wAntes3) << s;
  EXPECT_EQ(C.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDNUMDOCINI = '9'").AsInt64Def(), 1);
  EXPECT_EQ(LinhasCompletasNFSe(C, 4), wAntes4);
  ConfereLivrosNFSe(C);
}

INSTANTIATE_TEST_SUITE_P(Rules, ServicosRepetidosRevisao, ::testing::ValuesIn(cCasos),
                         [](const ::testing::TestParamInfo<TCaso>& i) { return std::string(i.param.Nome); });

}  // namespace ServicosRepetidosRevisaoComandoTest_
}  // namespace escrita
