// The layouts read by their own managers besides Abrasf: GovDigital, Joinville, Betha and EISS, each
// run over small files as the scheduler runs it (nothing confirmed), with the rows it staged, the
// entries and the findings.

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <functional>
#include <map>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeLeiautesProprios.h"
#include "import/nfse/uImportacaoNFSeSimplISSDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "support/BancoTeste.h"

namespace escrita::teste {
namespace ImportacaoNFSeLeiautesTest_ {

std::string FixtureLeiaute(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prNome; }

struct TResultadoLeiaute {
  std::vector<std::map<std::string, std::string>> Linhas;
  std::vector<std::string> Lancamentos;  // number|entry kind|situation|note value
  std::vector<std::string> Datas;        // the entries' issue dates
  std::vector<std::string> Mensagens;
};

std::string CelulaLeiaute(const Variant& v) {
  if (v.IsNull()) return "-";
  if (v.VarType() == TVarType::Currency) return v.AsCurrency().ToFixed(2, '.');
  if (v.VarType() == TVarType::DateTime) return FormatDateTime("dd/mm/yyyy", v.AsDateTime());
  return v.AsString();
}

// Runs a manager of company 1 over the files of one run (in capture runs, the documents' texts);
// prConfigura sets its options.
template <class TMgr>
TResultadoLeiaute ExecutaLeiaute(const std::vector<std::string>& prArquivos, int prTipoISS,
                                 const std::function<void(TMgr&, TComponent&)>& prConfigura = nullptr) {
  RegistraGerentesLeiauteNFSe();
  TComponent wDono(nullptr);
  TMgr* m = TMgr::CreateMgr(&wDono);
  m->Inicializa();
  TInconsistencias_KVT wLista(&wDono);
  m->SetInconsistenciaKVT(&wLista);
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->SetTipoISS(prTipoISS);
  m->setTipoImportacaoAutomatica(tiaTrovo);
  m->FTipoImportacaoAutomatica = tiaTrovo;
  if (prConfigura) prConfigura(*m, wDono);
  TListaArquivosNFSe wArquivos;
  for (const auto& a : prArquivos) wArquivos.push_back({a, 0});
  m->SetListaArquivos(&wArquivos);
  m->Execute();
  TResultadoLeiaute r;
  if (TClientDataSet* d = m->GetCdsFieldsImp())
    for (d->First(); !d->Eof(); d->Next()) {
      std::map<std::string, std::string> l;
      for (const char* c : {"bdNRDOCINI", "bdNRDOCFIM", "bdDTEMISSAO", "bdVLRSERV", "BDDESCONTO", "bdALIQISS", "bdVLRISS",
                            "bdVLRRETISS", "bdBASEISS", "bdCGCP", "bdTIPOCGCP", "bdUFP", "bdCGCT", "bdTIPOCGCT", "bdUFT",
                            "bdIMT", "bdCODATIV", "bdCODSITNF", "bdDATACANC", "bdVLRIR", "bdCODIBGECIDNOTA", "bdSERIE"})
        l[c] = CelulaLeiaute(d->Value(c));
      r.Linhas.push_back(l);
    }
  if (TLancamentoServicoMGR* L = m->GetDAOLancServ())
    for (L->First(); !L->Eof(); L->Next())
      r.Lancamentos.push_back(L->CampoTexto("BDNUMDOCINI") + "|" + std::to_string(L->CampoInteiro("BDTIPLAN")) + "|" +
                              std::to_string(L->CampoInteiro("BDCODSITNF")) + "|" +
                              L->FieldByName("BDVALORNOTA").AsCurrency().ToFixed(2, '.'));
  if (TLancamentoServicoMGR* L = m->GetDAOLancServ())
    for (L->First(); !L->Eof(); L->Next()) r.Datas.push_back(CelulaLeiaute(L->FieldByName("BDDATAEMISSAO").AsVariant()));
  for (const auto& i : wLista.Itens()) r.Mensagens.push_back(i.FMensagem);
  return r;
}

template <class TMgr>
TResultadoLeiaute ExecutaLeiaute(const std::string& prArquivo, int prTipoISS,
                                 const std::function<void(TMgr&, TComponent&)>& prConfigura = nullptr) {
  return ExecutaLeiaute<TMgr>(std::vector<std::string>{prArquivo}, prTipoISS, prConfigura);
}

std::string TextoDe(const std::string& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class NFSeLeiautes : public ::testing::Test {
protected:
  void SetUp() override { PreparaBancoNFSe(FBanco.Conexao(), 4203907, 16); }
  TBancoTeste FBanco;
};

TEST_F(NFSeLeiautes, GovDigitalOneEntryPerNoteFromItsLastItemAndNotesOfOthersLeftOut) {
  const auto r = ExecutaLeiaute<TImportacaoNFSeGovDigitalDBMgr>(FixtureLeiaute("govdigital/notas.xml"), 16);
  // Three items of note 301 stage three rows; note 303 one.
  ASSERT_EQ(r.Linhas.size(), 4u);
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "01.01");
  EXPECT_EQ(r.Linhas[2].at("bdCODATIV"), "01.02");  // 140102: the base's treatment, then its last five
  EXPECT_EQ(r.Linhas[2].at("bdALIQISS"), "5.00");
  EXPECT_EQ(r.Linhas[2].at("bdVLRRETISS"), "0.00");  // retido 2
  EXPECT_EQ(r.Linhas[2].at("bdVLRIR"), "1.50");
  EXPECT_EQ(r.Linhas[2].at("bdCGCT"), "11222333000181");
  EXPECT_EQ(r.Linhas[2].at("bdUFP"), "SP");
  EXPECT_EQ(r.Linhas[3].at("bdCGCP"), "11222333000181");
  EXPECT_EQ(r.Linhas[3].at("bdUFT"), "EX");
  EXPECT_EQ(r.Linhas[3].at("bdTIPOCGCT"), "1");
  EXPECT_EQ(r.Linhas[3].at("bdVLRRETISS"), "1.40");
  EXPECT_EQ(r.Linhas[3].at("bdCODSITNF"), "2");
  EXPECT_EQ(r.Linhas[3].at("bdDATACANC"), "10/03/2024");
  // One entry for 301 (taken), none for the note between two others, 303 provided.
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"301|1|0|100.00", "303|0|2|70.00"}));
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"O documento \"302\" não pertence a esta empresa!"});
}

TEST_F(NFSeLeiautes, JoinvilleBatchSingleNoteNumbersAndScreenParticipant) {
  auto Opcoes = [](int prItem) {
    return [prItem](TImportacaoNFSeJoinvilleDBMgr& m, TComponent& d) {
      auto* g = new TRadioGroup_Padrao_KVT(&d);
      g->SetItemIndex(prItem);
      m.SetBuscarNumDoc(g);
      auto* t = new TEdit_Codigo_Search_KVT(&d);
      t->SetTipoCodigo(42);
      t->SetValor(45);
      m.SetTerceiroTela(t);
    };
  };
  auto r = ExecutaLeiaute<TImportacaoNFSeJoinvilleDBMgr>(FixtureLeiaute("joinville/lote.xml"), 14, Opcoes(1));
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "55");  // the RPS number first
  EXPECT_EQ(r.Linhas[0].at("bdIMT"), "1234567890123456");
  EXPECT_EQ(r.Linhas[0].at("bdUFT"), "SC");
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "1.60");
  EXPECT_EQ(r.Linhas[0].at("bdCODIBGECIDNOTA"), "4209102");
  EXPECT_EQ(r.Linhas[1].at("bdCGCT"), "12345678000190");  // "99999": the screen's participant
  EXPECT_EQ(r.Linhas[1].at("bdCODSITNF"), "2");
  EXPECT_EQ(r.Linhas[1].at("bdDATACANC"), "06/03/2024");
  r = ExecutaLeiaute<TImportacaoNFSeJoinvilleDBMgr>(FixtureLeiaute("joinville/lote.xml"), 14, Opcoes(0));
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "1200");
  // A single note in lower case with only its provider: the company took it.
  r = ExecutaLeiaute<TImportacaoNFSeJoinvilleDBMgr>(FixtureLeiaute("joinville/recebida.xml"), 14, Opcoes(0));
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdCGCP"), "12345678000195");
  EXPECT_EQ(r.Linhas[0].at("bdCGCT"), "11222333000181");
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "01.01");
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"77|1|0|40.00"});
}

// The city of the service comes from the counterpart's city name in the city table; the name is a
// value of the query, so a name with an apostrophe finds its city too.
TEST_F(NFSeLeiautes, JoinvilleCityOfTheServiceByTheCounterpartsCityName) {
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3545803, "
                           "'Santa Bárbara d''Oeste', 26, 3545803)");
  const std::pair<const char*, const char*> wCasos[] = {
      {"Joinville", "4209102"}, {"Santa Bárbara d'Oeste", "3545803"}, {"Cidade Nenhuma", "-"}};
  const std::string f = FBanco.Arquivo() + ".joinville-cidade.xml";
  for (const auto& [wCidade, wIBGE] : wCasos) {
    std::ofstream(f, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lote><prestador><documento>11.222.333/0001-81</documento>"
           "</prestador><NOTA><numero>1300</numero><data_emissao>2024-03-05</data_emissao><servico>0107</servico>"
           "<valor_total>10.00</valor_total><tomador><documento>12.345.678/0001-95</documento><nome>T</nome><cidade>"
        << wCidade << "</cidade><estado>SP</estado></tomador></NOTA></lote>\n";
    const auto r = ExecutaLeiaute<TImportacaoNFSeJoinvilleDBMgr>(f, 14);
    ASSERT_EQ(r.Linhas.size(), 1u) << wCidade;
    EXPECT_EQ(r.Linhas[0].at("bdCODIBGECIDNOTA"), wIBGE) << wCidade;
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"1300|0|0|10.00"}) << wCidade;
    EXPECT_TRUE(r.Mensagens.empty()) << wCidade << ": " << r.Mensagens.front();
  }
  std::remove(f.c_str());
}

TEST_F(NFSeLeiautes, BethaDiscountWithheldIssCancellationAndCompetence) {
  auto Competencia = [](int prItem) {
    return [prItem](TImportacaoNFSeBethaDBMgr& m, TComponent& d) {
      auto* g = new TRadioGroup_Padrao_KVT(&d);
      g->SetItemIndex(prItem);
      m.SetDtEmissaoPela(g);
    };
  };
  auto r = ExecutaLeiaute<TImportacaoNFSeBethaDBMgr>(FixtureLeiaute("betha/lista.xml"), 3, Competencia(0));
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "100.00");
  EXPECT_EQ(r.Linhas[0].at("BDDESCONTO"), "10.00");
  EXPECT_EQ(r.Linhas[0].at("bdVLRISS"), "2.00");  // ISS 0 withheld "S": the withheld value
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "2.00");
  EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), "15/03/2024");
  EXPECT_EQ(r.Linhas[0].at("bdUFP"), "SP");
  EXPECT_EQ(r.Linhas[1].at("bdTIPOCGCP"), "1");
  EXPECT_EQ(r.Linhas[1].at("bdCODSITNF"), "2");  // replaced by another note
  EXPECT_EQ(r.Linhas[1].at("bdDATACANC"), "-");
  r = ExecutaLeiaute<TImportacaoNFSeBethaDBMgr>(FixtureLeiaute("betha/lista.xml"), 3, Competencia(1));
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), "01/03/2024");
  // Without a date choice: the issue date.
  r = ExecutaLeiaute<TImportacaoNFSeBethaDBMgr>(FixtureLeiaute("betha/lista.xml"), 3);
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), "15/03/2024");
}

TEST_F(NFSeLeiautes, GinfesPrefixedAndPlainFilesGiveTheSameEntries) {
  // The manager reads through the Ginfes parser; the dispatcher hands the parser the date choice.
  auto Competencia = [](int prItem) {
    return [prItem](TImportacaoNFSeGinfesDBMgr& m, TComponent& d) {
      auto* g = new TRadioGroup_Padrao_KVT(&d);
      g->SetItemIndex(prItem);
      m.SetDtEmissaoPela(g);
      auto* p = dynamic_cast<TObjNFSeImportXMLX*>(m.GetObjNFSeImport());
      ASSERT_NE(p, nullptr);
      p->wDtCompetencia = prItem == 1;
    };
  };
  const auto a = ExecutaLeiaute<TImportacaoNFSeGinfesDBMgr>(FixtureLeiaute("ginfes/simples.xml"), 4, Competencia(0));
  const auto b = ExecutaLeiaute<TImportacaoNFSeGinfesDBMgr>(FixtureLeiaute("ginfes/prefixo.xml"), 4, Competencia(0));
  EXPECT_EQ(a.Lancamentos, std::vector<std::string>{"501|1|0|100.00"});
  EXPECT_EQ(b.Lancamentos, a.Lancamentos);
  EXPECT_TRUE(a.Mensagens.empty()) << a.Mensagens.front();
  const auto c = ExecutaLeiaute<TImportacaoNFSeGinfesDBMgr>(FixtureLeiaute("ginfes/prefixo.xml"), 4, Competencia(1));
  EXPECT_EQ(c.Lancamentos, a.Lancamentos);
  // The date by the choice: the issue date, or the competence (a month: the parser's notes take its
  // last day); without a choice, the issue date.
  const auto d = ExecutaLeiaute<TImportacaoNFSeGinfesDBMgr>(FixtureLeiaute("ginfes/prefixo.xml"), 4);
  EXPECT_EQ(a.Datas, std::vector<std::string>{"12/03/2024"});
  EXPECT_EQ(c.Datas, std::vector<std::string>{"31/03/2024"});
  EXPECT_EQ(d.Lancamentos, a.Lancamentos);
  EXPECT_EQ(d.Datas, a.Datas);
}

// The series of the text layout, longer than its column of five characters, cut by characters.
TEST_F(NFSeLeiautes, SimplissSeriesCutByCharacters) {
  std::ifstream g(FixtureLeiaute("simpliss/notas.txt"), std::ios::binary);
  std::stringstream t;
  t << g.rdbuf();
  const std::string f = FBanco.Arquivo() + ".simpliss-serie.txt";
  std::ofstream(f, std::ios::binary) << StringReplace(t.str(), "1|601|A|", "1|601|ÉSÉRIE|", {});
  const auto r = ExecutaLeiaute<TImportacaoNFSeSimplISSDBMgr>(f, 17);
  std::remove(f.c_str());
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdSERIE"), "ÉSÉRI");
}

// The SimplISS manager reads the service value of its text file as the layout's parser does: the
// thousands grouped by either mark, a decimal point or comma alone; an amount that is none, or a
// negative one, refuses that note with its field named, nothing of it staged.
TEST_F(NFSeLeiautes, SimplissManagerAmountsReadAsTheParserReadsThemAnyOtherRefusesTheNote) {
  const std::string wTexto = TextoDe(FixtureLeiaute("simpliss/notas.txt"));
  const struct {
    const char* Valor;
    const char* Lido;  // nullptr: refused
  } cCasos[] = {{"1,234.56", "1234.56"}, {"1.234,56", "1234.56"}, {"10228.96", "10228.96"}, {"1000", "1000.00"},
                {"abc", nullptr},        {"-1,234.56", nullptr},  {"1,234,56", nullptr}};
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Valor);
    const std::string f = FBanco.Arquivo() + ".simpliss-valor.txt";
    std::ofstream(f, std::ios::binary) << StringReplace(wTexto, "|4203907|1,234.56|", "|4203907|" + std::string(c.Valor) + "|", {});
    const auto r = ExecutaLeiaute<TImportacaoNFSeSimplISSDBMgr>(f, 17);
    std::remove(f.c_str());
    if (c.Lido) {
      EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"601|0|0|" + std::string(c.Lido)});
      EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
      continue;
    }
    EXPECT_TRUE(r.Lancamentos.empty());
    ASSERT_EQ(r.Mensagens.size(), 1u);
    EXPECT_NE(r.Mensagens[0].find("campo 23"), std::string::npos) << r.Mensagens[0];
    EXPECT_NE(r.Mensagens[0].find("nota 601 não importada"), std::string::npos) << r.Mensagens[0];
  }
}

TEST_F(NFSeLeiautes, SimplissTextAndOlderXmlLayoutsEachNoteCheckedAgainstThePeriod) {
  // A line whose first field is " 1" is not a note.
  auto r = ExecutaLeiaute<TImportacaoNFSeSimplISSDBMgr>(FixtureLeiaute("simpliss/notas.txt"), 17);
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "601");
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "1234.56");
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "24.69");
  EXPECT_EQ(r.Linhas[0].at("bdUFP"), "SC");
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"601|0|0|1234.56"});
  // NOTA and NotaFiscal in one file: the older layout; the note of April is outside the period.
  r = ExecutaLeiaute<TImportacaoNFSeSimplISSDBMgr>(FixtureLeiaute("simpliss/ambos.xml"), 17);
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "00107");
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "90.00");
  EXPECT_EQ(r.Linhas[0].at("BDDESCONTO"), "10.00");
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"701|1|0|90.00"});
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Nota número: 702, Data emissão: 09/04/2024 - Data de emissão fora do "
                                                  "filtro informado."});
}

// The dates of both Simpliss layouts (the text file's field 16, the older XML's DT_COMPETENCIA) read
// by the one date reading: year first (or day first) reads as written; any other text, and a blank
// issue date, refuse that note alone with its field named, and the file's other note is read.
TEST_F(NFSeLeiautes, SimplissDatesOfTheLayoutReadAnyOtherRefusesItsNoteByTheField) {
  struct TCaso {
    std::string Texto;
    const char* Data;  // nullptr: the note is refused
  };
  struct TForma {
    const char* Nome;
    const char* Extensao;
    std::function<std::string(const std::string&)> Escreve;  // the file with the note's date written
    const char* Nota;
    const char* Outra;  // the file's other note
    const char* Campo;
    std::vector<TCaso> Casos;
  };
  std::string wTexto = TextoDe(FixtureLeiaute("simpliss/notas.txt"));
  const size_t a = wTexto.find("1|601|"), b = wTexto.find('\n', a);
  const std::string wLinha = wTexto.substr(a, b - a);
  // A second note of March beside 601.
  wTexto.insert(b + 1, StringReplace(wLinha, "1|601|", "1|603|", {}) + "\n");
  auto Campo16 = [wTexto, wLinha](const std::string& t) {
    size_t i = 0;
    for (int k = 1; k < 16; ++k) i = wLinha.find('|', i) + 1;
    const std::string l = wLinha.substr(0, i) + t + wLinha.substr(wLinha.find('|', i));
    return StringReplace(wTexto, wLinha + "\n", l + "\n", {});
  };
  const std::string wXml = StringReplace(TextoDe(FixtureLeiaute("simpliss/ambos.xml")), "2024-04-09", "2024-03-10", {});
  auto Competencia = [wXml](const std::string& t) {
    return StringReplace(wXml, "<DT_COMPETENCIA>2024-03-09</DT_COMPETENCIA>", "<DT_COMPETENCIA>" + t + "</DT_COMPETENCIA>", {});
  };
  const std::vector<TForma> wFormas{
      {"text layout", ".txt", Campo16, "601", "603", "data de emissão",
       {{"2024-03-05", "05/03/2024"}, {"2024-03-05T10:00:00", "05/03/2024"}, {"05/03/2024", "05/03/2024"},
        {"2024-02-30", nullptr}, {"05.03.2024", nullptr}, {"", nullptr}}},
      {"older XML layout", ".xml", Competencia, "701", "702", "DT_COMPETENCIA",
       {{"2024-03-09", "09/03/2024"}, {"09/03/2024", "09/03/2024"}, {"2024-13-09", nullptr}, {"", nullptr}}},
  };
  int k = 0;
  for (const TForma& f : wFormas)
    for (const TCaso& c : f.Casos) {
      SCOPED_TRACE(std::string(f.Nome) + ": \"" + c.Texto + "\"");
      const std::string wArquivo = FBanco.Arquivo() + ".simpliss-datas-" + std::to_string(++k) + f.Extensao;
      std::ofstream(wArquivo, std::ios::binary) << f.Escreve(c.Texto);
      const auto r = ExecutaLeiaute<TImportacaoNFSeSimplISSDBMgr>(wArquivo, 17);
      std::remove(wArquivo.c_str());
      const std::map<std::string, std::string>* n = nullptr;
      bool wOutra = false;
      for (const auto& l : r.Linhas) {
        if (l.at("bdNRDOCINI") == f.Nota) n = &l;
        if (l.at("bdNRDOCINI") == f.Outra) wOutra = true;
      }
      EXPECT_TRUE(wOutra) << testing::PrintToString(r.Mensagens);  // the file's other note is read
      if (c.Data) {
        ASSERT_NE(n, nullptr) << testing::PrintToString(r.Mensagens);
        EXPECT_EQ(n->at("bdDTEMISSAO"), c.Data);
        EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
        continue;
      }
      EXPECT_EQ(n, nullptr) << "dated " << n->at("bdDTEMISSAO");
      ASSERT_EQ(r.Mensagens.size(), 1u) << testing::PrintToString(r.Mensagens);
      EXPECT_NE(r.Mensagens[0].find("campo " + std::string(f.Campo)), std::string::npos) << r.Mensagens[0];
      EXPECT_NE(r.Mensagens[0].find("nota " + std::string(f.Nota) + " não importada"), std::string::npos) << r.Mensagens[0];
    }
}

// One run over several Simpliss documents: each is read in its own layout (a file of the newer
// layout does not leave the next one read as newer), every note of both XML layouts is checked
// against the period, and a capture run reads each document of its list, not the first one again.
TEST_F(NFSeLeiautes, SimplissEachDocumentOfARunReadInItsOwnLayout) {
  const std::string wNovo =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NotasFiscais><NotaFiscal><NfeCabecario><numeroNota>801</numeroNota>"
      "<dataEmissao>2024-03-12</dataEmissao></NfeCabecario><DadosPrestador><documento>12345678000195</documento>"
      "</DadosPrestador><DadosTomador><documento>11222333000181</documento></DadosTomador><DetalhesServico>"
      "<codigo>0107</codigo><valorServico>9.00</valorServico></DetalhesServico></NotaFiscal><NotaFiscal><NfeCabecario>"
      "<numeroNota>802</numeroNota><dataEmissao>2024-04-02</dataEmissao></NfeCabecario><DadosPrestador><documento>"
      "12345678000195</documento></DadosPrestador><DadosTomador><documento>11222333000181</documento></DadosTomador>"
      "<DetalhesServico><codigo>0107</codigo><valorServico>8.00</valorServico></DetalhesServico></NotaFiscal>"
      "</NotasFiscais>\n";
  const std::string wArquivoNovo = FBanco.Arquivo() + ".simpliss-novo.xml";
  std::ofstream(wArquivoNovo, std::ios::binary) << wNovo;
  const std::string wAntigo = FixtureLeiaute("simpliss/ambos.xml");
  const std::vector<std::string> wFora{
      "Nota número: 802, Data emissão: 02/04/2024 - Data de emissão fora do filtro informado.",
      "Nota número: 702, Data emissão: 09/04/2024 - Data de emissão fora do filtro informado."};
  auto Captura = [](TImportacaoNFSeSimplISSDBMgr& m, TComponent&) {
    m.setTipoImportacaoAutomatica(tiaPulvo);
    m.FTipoImportacaoAutomatica = tiaPulvo;
  };
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Entradas;
    std::function<void(TImportacaoNFSeSimplISSDBMgr&, TComponent&)> Configura;
  };
  for (const TCaso& c : {TCaso{"arquivos", {wArquivoNovo, wAntigo}, nullptr},
                         TCaso{"captura", {wNovo, TextoDe(wAntigo)}, Captura}}) {
    const auto r = ExecutaLeiaute<TImportacaoNFSeSimplISSDBMgr>(c.Entradas, 17, c.Configura);
    EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"801|1|0|9.00", "701|1|0|90.00"})) << c.Nome;
    EXPECT_EQ(r.Mensagens, wFora) << c.Nome;
    // The last document's rows: its note of the older layout, with that layout's activity code.
    ASSERT_EQ(r.Linhas.size(), 1u) << c.Nome;
    EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "00107") << c.Nome;
  }
  std::remove(wArquivoNovo.c_str());
}

// The EISS amounts as the file writes them (a decimal point, "1000.00" or "1000"): read and added up;
// an amount of another form, a negative one, a rate above 100 % and an issue date that is none refuse
// that note whole, its later lines going nowhere; the file's other note is read.
TEST_F(NFSeLeiautes, EissAmountsOfTheFilesFormReadAnyOtherRefusesItsNoteWhole) {
  const struct {
    const char *Data, *Valor, *Aliquota;
    const char* Lido;   // nullptr: the note refused
    const char* Campo;  // the field the refusal names
  } cCasos[] = {{"05/03/2024", "1000.00", "2.00", "1234.50", nullptr},
                {"05/03/2024", "1000", "2", "1234.50", nullptr},
                {"05/03/2024", "abc", "2.00", nullptr, "valor"},
                {"05/03/2024", "-1000.00", "2.00", nullptr, "valor"},
                {"05/03/2024", "1000.00", "150.00", nullptr, "alíquota"},
                {"2024-03-05", "1000.00", "2.00", nullptr, "data de emissão"}};
  int k = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Data) + " " + c.Valor + " " + c.Aliquota);
    const std::string wArquivo = (std::filesystem::temp_directory_path() / ("eiss-formas-" + std::to_string(++k) + ".txt")).string();
    {
      std::ofstream f(wArquivo, std::ios::binary);
      f << "'3','x','x','x','x','x','x','11.222.333/0001-81'\r\n"
        << "1,N,A,R,x,10," << c.Data << ",12345678000195,1234.50,x,Prestador E,Sao Paulo,SP\r\n"
        << "1,I,0107," << c.Valor << "," << c.Aliquota << ",x,20.00\r\n"
        << "1,I,0108,234.50,2.00,x,4.69\r\n1,T\r\n"
        << "1,N,A,E,x,11,06/03/2024,52998224725,1500.00,x,Pessoa,Caçador,SC\r\n"
        << "1,I,0107,1500.00,2.00,x,30.00\r\n1,T\r\n";
    }
    const auto r = ExecutaLeiaute<TImportacaoNFSeEISSDBMgr>(wArquivo, 5);
    std::filesystem::remove(wArquivo);
    if (c.Lido) {
      EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"10|1|0|" + std::string(c.Lido), "11|0|0|1500.00"}));
      EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
      continue;
    }
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"11|0|0|1500.00"});
    ASSERT_EQ(r.Mensagens.size(), 1u);
    EXPECT_NE(r.Mensagens[0].find(std::string("campo ") + c.Campo), std::string::npos) << r.Mensagens[0];
    EXPECT_NE(r.Mensagens[0].find("nota 10 não importada"), std::string::npos) << r.Mensagens[0];
  }
}

TEST_F(NFSeLeiautes, EissAddsUpTheItemLinesAndTellsANoteWithoutItsClosingLine) {
  auto r = ExecutaLeiaute<TImportacaoNFSeEISSDBMgr>(FixtureLeiaute("eiss/notas.txt"), 5);
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "1234.50");
  EXPECT_EQ(r.Linhas[0].at("bdVLRISS"), "24.69");
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "0107");
  EXPECT_EQ(r.Linhas[0].at("bdCGCT"), "11222333000181");
  EXPECT_EQ(r.Linhas[0].at("bdCGCP"), "12345678000195");
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"10|1|0|1234.50"});
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Nota número: 11, Data emissão: 06/03/2024 - Nota sem a linha de "
                                                  "fechamento \"T\": não foi importada."});
  r = ExecutaLeiaute<TImportacaoNFSeEISSDBMgr>(FixtureLeiaute("eiss/versao2.txt"), 5);
  EXPECT_TRUE(r.Lancamentos.empty());
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Este arquivo está fora do formato da versão do layout!"});
}

}  // namespace ImportacaoNFSeLeiautesTest_
}  // namespace escrita::teste
