// The review's look for staged service notes the company already has, over entries stored by
// "escrita importar nfse" (Cecam notes 7 and 8, and a note numbered 0, stored without a number, for
// companies 3 and 4 alike). For each rule of repeated entries the review offers, notes staged on
// the entry screen for company 3 (one copy of stored note 7 in another letter case and with blanks
// where the stored one has nulls, one copy of the note without number, and one note differing from
// note 7 in a single attribute each) are found repeated exactly when every attribute the rule
// compares is equal, and always against company 3's entries; the query reads the stored entries by
// the index on their number. Company 3 holds many more stored entries (a month of notes read by the
// command) and company 4 a note whose number no entry of company 3 has; the same notes staged in an
// import session, as the import's writers stage them, are found repeated by the review's check of
// the session with the same stored entries and its message for each. A second run of the command
// with the notes and a new one keeps the stored ones and imports the new one only. The ledger and
// orphan checks after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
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
  vOutraEmpresa,     // the number of company 4's own note, which no entry of company 3 has
};

struct TCaso {
  const char* Nome;
  TRegra Regra;
  bool Folha;                   // the payroll product present
  std::set<int> NaoRepetidas;   // the variants not found repeated
};

const std::set<int> cTodas{vIgual, vSemNumero, vSemNumeroNulo, vNumero, vSerie, vEspecie,
                           vParticipante, vChave, vData, vNatureza, vAtividade, vOutraEmpresa};

// (The full rule compares no participant of an issued note, nor the nature of its items.)
const TCaso cCasos[] = {
    {"FullRule", {true, true, true, true, true, true, true, true}, false,
     {vNumero, vSerie, vEspecie, vChave, vData, vAtividade, vOutraEmpresa}},
    {"FullRuleWithPayroll", {true, true, true, true, true, true, true, true}, true,
     {vNumero, vSerie, vEspecie, vChave, vData, vAtividade, vOutraEmpresa}},
    {"Numbers", {true, false, false, false, false, false, false, false}, false, {vNumero, vOutraEmpresa}},
    {"NumbersWithPayroll", {true, false, false, false, false, false, false, false}, true, {vNumero, vOutraEmpresa}},
    {"NumbersAndNature", {true, true, false, false, false, false, false, false}, false, {vNumero, vNatureza, vOutraEmpresa}},
    {"NumbersAndSeries", {true, false, true, false, false, false, false, false}, false, {vNumero, vSerie, vOutraEmpresa}},
    {"NumbersAndSpecies", {true, false, false, true, false, false, false, false}, false, {vNumero, vEspecie, vOutraEmpresa}},
    {"NumbersAndDate", {true, false, false, false, true, false, false, false}, false, {vNumero, vData, vOutraEmpresa}},
    {"NumbersAndParticipant", {true, false, false, false, false, true, false, false}, false, {vNumero, vParticipante, vOutraEmpresa}},
    {"NumbersAndKey", {true, false, false, false, false, false, true, false}, false, {vNumero, vChave, vOutraEmpresa}},
    {"NumbersAndActivity", {true, false, false, false, false, false, false, true}, false, {vNumero, vAtividade, vOutraEmpresa}},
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

// A file of prNotas Cecam notes of the company with prCNPJ (punctuated), numbered from prPrimeiro,
// each with one item, as a month of the company's notes comes.
std::string NotasCecam(const std::filesystem::path& prArquivo, const char* prCNPJ, int prPrimeiro, int prNotas) {
  std::string w = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ISSEConsultaNotaRetorno>\n  <Header><CNPJCPFPrestador>") +
                  prCNPJ + "</CNPJCPFPrestador><Chave></Chave></Header>\n";
  for (int n = prPrimeiro; n < prPrimeiro + prNotas; ++n) {
    const std::string c = std::to_string(n);
    w += "  <DadosNotaFiscal>\n    <NumeroNF>" + c + "</NumeroNF><ChaveValidacao>CVM" + c + "</ChaveValidacao><Emissao>" +
         std::to_string(1 + n % 28) + "/4/2024 09:00</Emissao>\n    <CNPJCPFTomador>12345678000195</CNPJCPFTomador>\n"
         "    <DadosItensNotaFiscal><TextoItem>Suporte</TextoItem><CodigoServico>1401 Suporte</CodigoServico>\n"
         "      <ValorItem>" + std::to_string(100 + n) + ",00</ValorItem><ValorBaseCalculo>" + std::to_string(100 + n) +
         ",00</ValorBaseCalculo><Aliquota>5</Aliquota><ValorISS>0</ValorISS><Retido>N</Retido></DadosItensNotaFiscal>\n"
         "  </DadosNotaFiscal>\n";
  }
  w += "</ISSEConsultaNotaRetorno>\n";
  std::ofstream(prArquivo, std::ios::binary) << w;
  return prArquivo.string();
}

// The company's stored entries that would be found repeated: staged key -> (company, stored key).
std::map<int, std::pair<int, int>> Repetidos(TLancamentoServicoMGR* M) {
  std::map<int, std::pair<int, int>> w;
  for (const auto& [wStaged, r] : M->GetListaRecNoExistentes()) w[wStaged] = {r.FCodEmp, r.FChaveLan};
  return w;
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
  // A month of company 3's notes, and company 4's own note numbered 4444.
  ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(NotasCecam(FPasta / "mes.xml", cCNPJNFSePontuado, 100, 60)), s), 0) << s;
  ASSERT_EQ(s.substr(0, s.find("; já gravadas")), "Arquivos lidos: 1; notas importadas: 60") << s;
  ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa 4 " + EmAspasShell(NotasCecam(FPasta / "4444.xml", cCNPJNFSeOutraPontuado, 4444, 1)), s), 0) << s;
  ASSERT_EQ(s.substr(0, s.find("; já gravadas")), "Arquivos lidos: 1; notas importadas: 1") << s;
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
  // The staged notes: in memory (M, their items in the work table), or in the session of S, its
  // items through its item manager I.
  TLancamentoServicoMGR* S = nullptr;
  TLancamentoItemServicoMGR* I = nullptr;
  std::set<int> wGrupo;  // the variants staged in the session
  auto Encena = [&](int prChave, const TGuardada& g, auto&& prMuda) {
    TGuardada n = g;
    Variant wSubSerie(std::string(""));
    prMuda(n);
    if (S) {
      if (!wGrupo.count(prChave)) return;
      S->Append();
      S->FN("BDCODEMP").SetAsInteger(3);
      S->FN("BDCHAVE").SetAsInteger(prChave);
      S->FN("BDTIPLAN").SetAsInteger(0);
      S->FN("BDNUMDOCINI").SetAsVariant(n.NumIni);
      S->FN("BDNUMDOCFIM").SetAsVariant(n.NumFim);
      S->FN("BDESPECIE").SetAsVariant(n.Especie);
      S->FN("BDSERIE").SetAsVariant(n.Serie);
      S->FN("BDSUBSERIE").SetAsVariant(wSubSerie);
      S->FN("BDDATAEMISSAO").SetAsVariant(n.Data);
      S->FN("BDDT_EXE_SERV").SetAsVariant(n.Data);
      S->FN("BDCHAVENFE").SetAsVariant(n.ChaveNFe);
      S->FN("BDCODTER").SetAsInteger(n.CodTer);
      S->FN("BDCODCID").SetAsInteger(3513009);
      S->FN("BDCODSITNF").SetAsInteger(0);
      S->Post();
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(3);
      I->FN("BDCHAVE").SetAsInteger(prChave);
      I->FN("BDORDEM").SetAsInteger(1);
      I->FN("BDCODNAT").SetAsVariant(n.Natureza);
      I->FN("BDCODATVM").SetAsVariant(n.Atividade);
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("100"));
      I->Post();
      return;
    }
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
  auto EncenaTodas = [&] {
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
    Encena(vOutraEmpresa, g7, [](TGuardada& n) { n.NumIni = n.NumFim = Variant(std::string("4444")); });
  };
  EncenaTodas();

  M->CarregaLancamentosRepetidos();
  std::set<int> wNao = cTodas;
  for (const auto& [wStaged, r] : M->GetListaRecNoExistentes()) {
    wNao.erase(wStaged);
    EXPECT_EQ(r.FCodEmp, 3) << "staged " << wStaged;
    if (!k.Regra.Numeros) continue;
    EXPECT_EQ(r.FChaveLan, wStaged == vSemNumero || wStaged == vSemNumeroNulo ? g0.Chave : g7.Chave) << "staged " << wStaged;
  }
  EXPECT_EQ(wNao, k.NaoRepetidas);
  const auto wEmMemoria = Repetidos(M);

  // The same notes staged in an import session: the review's check of the session finds the same
  // ones repeated, with the same stored entries, each named by its message. All of them, then only
  // those whose numbers no entry of company 3 has, then only those without number (each group
  // repeats what it repeats whatever the others in the session).
  const std::set<int> cGrupos[] = {cTodas, {vNumero, vOutraEmpresa}, {vSemNumero, vSemNumeroNulo}};
  for (const std::set<int>& g : cGrupos) {
    wGrupo = g;
    SCOPED_TRACE("staged in the session: " + std::to_string(g.size()) + " notes from " + std::to_string(*g.begin()));
    std::map<int, std::pair<int, int>> wEsperados;
    for (const auto& [wStaged, r] : wEmMemoria)
      if (g.count(wStaged)) wEsperados[wStaged] = r;
    auto wDonoS = std::make_unique<TComponent>(nullptr);
    S = TLancamentoServicoMGR::CreateMgr(wDonoS.get(), false, true);
    I = TLancamentoItemServicoMGR::CreateMgr(S, false, true);
    S->AddAggregateDAO(I);
    S->ConfiguraSessao(100);
    EncenaTodas();
    S->DescarregaSessao();
    TInconsistencias_KVT wLista(nullptr);
    S->SetDAONotasExistentes(Variant(3), "");
    S->ExecutaProcessoInconsistencia(&wLista);
    EXPECT_EQ(Repetidos(S), wEsperados);
    std::set<int> wComMensagem;
    for (const auto& i : wLista.Itens())
      if (i.FCategoria == ciRegistroDuplicado) {
        EXPECT_EQ(i.FMensagem.rfind("Lançamento de serviço existente: espécie ", 0), 0u) << i.FMensagem;
        wComMensagem.insert(i.FListaPK.Valor("BDCHAVE").AsInteger());
      }
    std::set<int> wRepetidas;
    for (const auto& [wStaged, r] : wEsperados) wRepetidas.insert(wStaged);
    EXPECT_EQ(wComMensagem, wRepetidas);
    // The look of the session reads the stored entries by their number where the rule compares it.
    if (k.Regra.Numeros) {
      std::string wCandidatos;
      S->GetSQLLancamentosRepetidos(S->GetSessaoImp(), &wCandidatos);
      const std::string p = C.PlanoSQL(wCandidatos);
      const size_t i = p.find("\"OKA_EMP_TMOVSER\" as \"SER\"");
      EXPECT_NE(i, std::string::npos) << p;
      const std::string wLeitura = i == std::string::npos ? std::string() : p.substr(i, p.find("Select Expression", i) - i);
      EXPECT_NE(wLeitura.find("Index \"IX_OKA_EMP_TMOVSER_NUMDOC\" Range Scan (full match)"), std::string::npos) << p;
      EXPECT_EQ(wLeitura.find("partial match"), std::string::npos) << p;
      EXPECT_EQ(wLeitura.find("Natural"), std::string::npos) << p;
    }
    S = nullptr;
    I = nullptr;
    wDonoS.reset();
    C.ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSER_TEMP");
    C.ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSERITENS_TEMP");
  }
  ConfereLivrosNFSe(C);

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

  // The command again, with the notes and a new one, under the same rule (each stored note told and
  // counted once, note 7 of two items too): the stored notes stay as they were, the new one is
  // imported; company 4 keeps its entries.
  const auto wAntes3 = LinhasCompletasNFSe(C, 3), wAntes4 = LinhasCompletasNFSe(C, 4);
  std::vector<std::string> a = ArquivosNFSe(cCecam, 3, FPasta / "3");
  a.push_back(FixtureNFSe("cecam/nota-nova.xml"));
  ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + ArgumentosShell(a), s), 0) << s;
  EXPECT_EQ(s.substr(0, s.find("; inconsistentes")), "Arquivos lidos: 3; notas importadas: 1; já gravadas: 3") << s;
  // (By number: the stored notes first, then note 9.)
  auto wDepois = LinhasCompletasNFSe(C, 3);
  wDepois.resize(std::min(wDepois.size(), wAntes3.size()));
  EXPECT_EQ(wDepois, wAntes3) << s;
  EXPECT_EQ(C.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3 and BDNUMDOCINI = '9'").AsInt64Def(), 1);
  EXPECT_EQ(LinhasCompletasNFSe(C, 4), wAntes4);
  ConfereLivrosNFSe(C);
}

// The review's check of a session tells every staged note whose participant the registry does not
// hold, however the notes of the run alternate between participants it holds and ones it does not.
TEST(ServicosRevisaoSessao, EveryNoteNamingAnUnknownParticipantIsTold) {
  TBancoTeste b;
  PreparaEmpresasNFSe(b, cCecam);
  if (::testing::Test::HasFatalFailure()) return;
  TConexaoBanco& C = b.Conexao();
  std::string s;
  ASSERT_EQ(ExecutaEscrita(b, "importar nfse --empresa 3 " + EmAspasShell(FixtureNFSe("cecam/notas.xml")), s), 0) << s;
  const TGuardada g7 = Guardada(C, 3, "s.BDNUMDOCINI = '7'");
  const int wDesconhecido = static_cast<int>(C.ValorSQL("select max(BDCODTER) + 1 from TTERCEIRO").AsInt64Def());
  // Staged key -> participant: held, unknown, held, unknown again, another unknown one.
  const std::map<int, int> wNotas{{1, g7.CodTer}, {2, wDesconhecido}, {3, g7.CodTer}, {4, wDesconhecido},
                                  {5, wDesconhecido + 1}};
  auto wDono = std::make_unique<TComponent>(nullptr);
  TLancamentoServicoMGR* S = TLancamentoServicoMGR::CreateMgr(wDono.get(), false, true);
  TLancamentoItemServicoMGR* I = TLancamentoItemServicoMGR::CreateMgr(S, false, true);
  S->AddAggregateDAO(I);
  S->ConfiguraSessao(100);
  for (const auto& [wChave, wTer] : wNotas) {
    S->Append();
    S->FN("BDCODEMP").SetAsInteger(3);
    S->FN("BDCHAVE").SetAsInteger(wChave);
    S->FN("BDTIPLAN").SetAsInteger(0);
    S->FN("BDNUMDOCINI").SetAsString(std::to_string(900 + wChave));
    S->FN("BDNUMDOCFIM").SetAsString(std::to_string(900 + wChave));
    S->FN("BDESPECIE").SetAsVariant(g7.Especie);
    S->FN("BDSERIE").SetAsVariant(g7.Serie);
    S->FN("BDDATAEMISSAO").SetAsVariant(g7.Data);
    S->FN("BDDT_EXE_SERV").SetAsVariant(g7.Data);
    S->FN("BDCODTER").SetAsInteger(wTer);
    S->FN("BDCODCID").SetAsInteger(3513009);
    S->FN("BDCODSITNF").SetAsInteger(0);
    S->Post();
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(3);
    I->FN("BDCHAVE").SetAsInteger(wChave);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsVariant(g7.Natureza);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("100"));
    I->Post();
  }
  S->DescarregaSessao();
  TInconsistencias_KVT wLista(nullptr);
  S->SetDAONotasExistentes(Variant(3), "");
  S->ExecutaProcessoInconsistencia(&wLista);
  std::set<int> wTidos;
  std::string wTodas;
  for (const auto& i : wLista.Itens()) {
    wTodas += i.FMensagem + "\n";
    if (i.FMensagem.find("participante não existente na base ou inconsistente!") != std::string::npos)
      wTidos.insert(i.FListaPK.Valor("BDCHAVE").AsInteger());
  }
  EXPECT_EQ(wTidos, (std::set<int>{2, 4, 5})) << wTodas;
  wDono.reset();
  C.ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSER_TEMP");
  C.ExecSQL("DELETE FROM TMP_OKA_EMP_TMOVSERITENS_TEMP");
  ConfereLivrosNFSe(C);
}

INSTANTIATE_TEST_SUITE_P(Rules, ServicosRepetidosRevisao, ::testing::ValuesIn(cCasos),
                         [](const ::testing::TestParamInfo<TCaso>& i) { return std::string(i.param.Nome); });

}  // namespace ServicosRepetidosRevisaoComandoTest_
}  // namespace escrita
