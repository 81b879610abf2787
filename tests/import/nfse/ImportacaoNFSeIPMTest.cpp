// The IPM layout: the registries of document types (by city and reference) and of tax situations,
// the choice between the parser and the manager's own reader, and the semicolon-separated text
// read by the manager, in its standard and export forms, with the complement rows staged with the
// entries and their items.

#include <gtest/gtest.h>

#include <filesystem>

#include "LeiautesTextoTeste.h"
#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "import/nfse/uDadosMovSerIPMDBMGR.h"
#include "import/nfse/parsers/uObjNFSeImport_IPM.h"
#include "import/nfse/uImportacaoISSIPMDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita::teste {
namespace ImportacaoNFSeIPMTest_ {

namespace fs = std::filesystem;

const std::string cEmpresa = "11222333000181";
const std::string cOutro = "12345678000195";

// A note record of the standard form: the fields at the positions the company check reads
// (provider at 6-19, taker at 79-92).
std::string Nota10(const std::string& prPrestador, const std::string& prTomador, const std::string& prNumero,
                   const std::string& prData, const std::string& prValor, const std::string& prDesconto = "0",
                   const std::string& prIR = "0", const std::string& prStatus = "E", const std::string& prTipoTomador = "J") {
  return "10;J;" + Coluna(prPrestador, 14) + ";" + Coluna("1", 5) + ";" + Coluna("   " + Zeros(prNumero, 15), 18) + ";" +
         Coluna("AUT" + prNumero, 10) + ";" + Coluna(prData, 10) + ";" + Coluna("", 8) + ";" + prTipoTomador + ";" +
         Coluna(prTomador, 14) + ";" + prValor + ";" + prDesconto + ";" + prIR + ";0;0;" + prStatus + ";;;;1.50;4.60;;";
}
// A service item of the standard form.
std::string Item20(const std::string& prCodigo, const std::string& prAliquota, const std::string& prBase,
                   const std::string& prSituacao = "0", const std::string& prRetido = "0", const std::string& prTributa = "S") {
  return "20;;;;;" + prCodigo + ";" + prAliquota + ";Consultoria;" + prSituacao + ";" + prBase + ";;" + prRetido +
         ";4203907;" + prTributa;
}
std::string Parte30(const std::string& prDoc, const std::string& prNome) {
  return "30;J;" + prDoc + ";" + prNome + ";Rua das Flores;100;;Centro;Caçador;SC;89500000";
}
// A note record of the export form (a digit at character 4): provider at 35-48, taker at 52-65.
std::string Nota10Exp(const std::string& prPrestador, const std::string& prTomador, const std::string& prNumero,
                      const std::string& prData, const std::string& prValor, const std::string& prStatus = "E") {
  return "10;1;00000;" + Zeros(prNumero, 10) + ";202403001;J;" + Coluna(prPrestador, 14) + ";J;" + Coluna(prTomador, 14) +
         ";" + prData + ";" + prValor + ";" + prStatus;
}
std::string Item20Exp(const std::string& prTipoDoc, const std::string& prCodigo, const std::string& prAliquota,
                      const std::string& prBase, const std::string& prSituacao = "0") {
  return "20;;" + prTipoDoc + ";;032024;;;;;" + prCodigo + ";" + prAliquota + ";" + prBase + ";0;0;4203907;" + prSituacao + ";S";
}

class NFSeIPM : public ::testing::Test {
protected:
  void SetUp() override {
    PreparaBancoNFSe(FBanco.Conexao(), 4203907, 6);
    TConexaoBanco& c = FBanco.Conexao();
    for (const char* n : {"5933000", "6933000"})
      c.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
                std::string(n).substr(0, 4) + "')");
    // Document types: two versions for the company's city, one for every city.
    c.ExecSQL("INSERT INTO OKA_BASE_TTABTIPODOCIPM VALUES (11, 4203907, 201901, '1', 'Nota fiscal de serviço')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABTIPODOCIPM VALUES (12, 4203907, 202001, '1', 'Nota fiscal de serviço 2020')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABTIPODOCIPM VALUES (21, NULL, 201801, '1', 'Nota de qualquer município')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABSITTRIBIPM VALUES (1, '0', 'TI', 'Tributada integralmente')");
    c.ExecSQL("INSERT INTO OKA_BASE_TTABSITTRIBIPM VALUES (2, '1', 'TR', 'Tributada com retenção')");
    char wModelo[] = "/tmp/nfseipmXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  std::string Arquivo(const std::string& prNome, const std::vector<std::string>& prLinhas) {
    std::string t;
    for (const auto& l : prLinhas) t += l + "\r\n";
    return GravaArquivoTexto((FPasta / prNome).string(), t);
  }
  // The staged complement rows: header rows and item rows of each staged entry, "number:type" and
  // "number/order:situation:taxed".
  struct TComplementos {
    std::vector<std::string> Cabecalhos, Itens;
  };
  static TComplementos Complementos(TImportacaoNFSeMGR& m) {
    TComplementos r;
    auto& w = dynamic_cast<TImportacaoISSIPMDBMgr&>(m);
    TLancamentoServicoMGR* L = m.GetDAOLancServ();
    TLancamentoItemServicoMGR* I = m.GetDAOLancServItens();
    if (!L || !w.GetCabISSIPM() || !w.GetItensISSIPM()) return r;
    for (L->First(); !L->Eof(); L->Next()) {
      const std::string n = L->CampoTexto("BDNUMDOCINI");
      for (w.GetCabISSIPM()->First(); !w.GetCabISSIPM()->Eof(); w.GetCabISSIPM()->Next())
        r.Cabecalhos.push_back(n + ":" + w.GetCabISSIPM()->FieldByName("BDTIPODOC").AsString());
      for (I->First(); !I->Eof(); I->Next())
        for (w.GetItensISSIPM()->First(); !w.GetItensISSIPM()->Eof(); w.GetItensISSIPM()->Next())
          r.Itens.push_back(n + "/" + I->CampoTexto("BDORDEM") + ":" + w.GetItensISSIPM()->FieldByName("BDCODSIT").AsString() +
                            ":" + w.GetItensISSIPM()->FieldByName("BDTRIBUTAISS").AsString());
    }
    return r;
  }
  TResultadoTexto Executa(const std::vector<std::string>& prArquivos, TComplementos* prComplementos = nullptr,
                          TInconsistencias_KVT* prConferencia = nullptr) {
    TComponent wDono(nullptr);
    TImportacaoISSIPMDBMgr* m = TImportacaoISSIPMDBMgr::CreateMgr(&wDono, prArquivos.front());
    m->Inicializa();
    return ExecutaTexto(*m, wDono, prArquivos, 6, [&](TImportacaoNFSeMGR& g) {
      if (prComplementos) *prComplementos = Complementos(g);
      if (prConferencia) {
        auto* i = dynamic_cast<TImportacaoISSIPMDBMgr&>(g).GetItensISSIPM();
        i->SetLigacaoMestreSuspensa(true);
        for (i->First(); !i->Eof(); i->Next()) i->GetInconsistenciaRegistroDAO(prConferencia);
      }
    });
  }
  TBancoTeste FBanco;
  fs::path FPasta;
};

TEST_F(NFSeIPM, DocumentTypeOfACityByReferenceFallsBackToTheRowsWithoutCity) {
  TConexaoBanco& c = FBanco.Conexao();
  EXPECT_EQ(TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(c, 4203907, "1", 201912), 11);
  EXPECT_EQ(TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(c, 4203907, "1", 202003), 12);
  EXPECT_EQ(TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(c, 4203907, "1", 201812), 21);
  EXPECT_EQ(TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(c, 4203907, "01", 201912), 11);  // the code as a number
  EXPECT_EQ(TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(c, 4203907, "1' or '1'='1", 201912), 0);
  EXPECT_EQ(TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(c, 4203907, "1", 201712), 0);
  TComponent wDono(nullptr);
  auto* t = TOKA_BASE_TTABTIPODOCIPMMGR::CreateMgr(&wDono, false);
  t->GetConsulta(4203907, 201912);
  ASSERT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(t->GetTIPODOC(), 11);
  t->GetConsulta(4203907, 201812);
  ASSERT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(t->GetTIPODOC(), 21);
  // The review grid shows a type by its export code and description; empty or 0 stays as it is.
  auto* h = TOKA_EMP_TMOVSERCABIPMMGR::CreateMgr(&wDono, false);
  for (auto [wCelula, wEsperado] : {std::pair<std::string, std::string>{"12", "1 - Nota fiscal de serviço 2020"},
                                    {"", ""}, {"0", "0"}, {"x", "x"}}) {
    std::string w = wCelula;
    h->OnGridItensMostraDado("BDTIPODOC", false, w);
    EXPECT_EQ(w, wEsperado) << wCelula;
  }
}

TEST_F(NFSeIPM, ReadingChosenByTheFileAndValueAndCodeForms) {
  // A ".TXT" with a person-type letter at characters 4 and 103 is the parser's; at 4 only, the reader's.
  std::string l = Nota10(cOutro, cEmpresa, "1", "05/03/2024", "100.00");
  l.resize(110, ' ');
  l[102] = 'F';
  EXPECT_TRUE(TImportacaoISSIPMDBMgr::GetCriaObjCompartilhado(Arquivo("parser.TXT", {l})));
  l[102] = 'x';
  EXPECT_FALSE(TImportacaoISSIPMDBMgr::GetCriaObjCompartilhado(Arquivo("proprio.txt", {l})));
  EXPECT_TRUE(TImportacaoISSIPMDBMgr::GetCriaObjCompartilhado(Arquivo("nota.xml", {"<x/>"})));
  EXPECT_FALSE(TImportacaoISSIPMDBMgr::GetCriaObjCompartilhado((FPasta / "nao-existe.txt").string()));
  // Without the parser installed the parser's file is told, not read as nothing.
  TClassRegistry::UnRegisterClass("TObjNFSEImport_IPM");
  const auto r = Executa({(FPasta / "parser.TXT").string()});
  RegisterComponentClass<TObjNFSEImport_IPM>();
  EXPECT_TRUE(r.Lancamentos.empty());
  ASSERT_EQ(r.Mensagens.size(), 1u);
  EXPECT_NE(r.Mensagens[0].find("\"parser.TXT\": este formato do leiaute IPM"), std::string::npos) << r.Mensagens[0];

  EXPECT_EQ(TImportacaoISSIPMDBMgr::TrataCodAtividadeIPM("0001401"), "14.01");
  EXPECT_EQ(TImportacaoISSIPMDBMgr::TrataCodAtividadeIPM("14.01"), "14.01");
  EXPECT_EQ(TImportacaoISSIPMDBMgr::TrataCodAtividadeIPM("1401"), "1401");
}

// The amounts of the text as the system writes them from 1.000,00 (the thousands point and the
// decimal comma), and with a decimal point or comma alone, read the same; an amount that is none,
// or a negative one, refuses its note whole, whether in the record 10 or in an item: the note's
// later records go nowhere, the file's other note is read.
TEST_F(NFSeIPM, AmountsOfTheSystemsWrittenFormsReadAnyOtherRefusesItsNoteWhole) {
  const struct {
    const char* Valor;
    const char* Base;
    const char* Lido;   // the note's stored value; nullptr: refused
    const char* Campo;  // the field the refusal names
  } cCasos[] = {{"10.228,96", "10.228,96", "10228.96", nullptr}, {"10228,96", "10228.96", "10228.96", nullptr},
                {"1.000,00", "1000", "1000.00", nullptr},         {"abc", "1.000,00", nullptr, "valor dos serviços"},
                {"-1.000,00", "1.000,00", nullptr, "valor dos serviços"}, {"1.000,00", "1,000,00", nullptr, "base do ISS"},
                {"1.000,00", "-1.000,00", nullptr, "base do ISS"}};
  int k = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(std::string(c.Valor) + " / " + c.Base);
    const auto r = Executa({Arquivo("valores-" + std::to_string(++k) + ".txt",
                                    {Nota10(cOutro, cEmpresa, "123", "05/03/2024", c.Valor), Item20("0001401", "2,00", c.Base),
                                     Parte30(cOutro, "Prestador IPM"), Nota10(cEmpresa, cOutro, "126", "07/03/2024", "1.500,00"),
                                     Item20("0000107", "2.00", "1.500,00")})});
    if (c.Lido) {
      EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"123|1|0|" + std::string(c.Lido), "126|0|0|1500.00"}));
      EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
      continue;
    }
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"126|0|0|1500.00"});
    ASSERT_EQ(r.Mensagens.size(), 1u);
    EXPECT_NE(r.Mensagens[0].find(std::string("campo ") + c.Campo), std::string::npos) << r.Mensagens[0];
    EXPECT_NE(r.Mensagens[0].find("nota 123 não importada"), std::string::npos) << r.Mensagens[0];
  }
}

// The issue date of a record 10 in the layout's form (day first) reads as written; any other text,
// and a blank one, refuse that note alone with its field named: its items and record 30 go nowhere,
// the file's other note is read.
TEST_F(NFSeIPM, IssueDateOfTheLayoutsFormReadsAnyOtherRefusesItsNoteByTheField) {
  const std::vector<std::pair<std::string, const char*>> wCasos{
      {"05/03/2024", "05/03/2024"}, {"5/3/2024", "05/03/2024"}, {"2024-03-05", nullptr},
      {"31/02/2024", nullptr},      {"05.03.2024", nullptr},    {"", nullptr}};
  int k = 0;
  for (const auto& [wTexto, wData] : wCasos) {
    SCOPED_TRACE("\"" + wTexto + "\"");
    const auto r = Executa({Arquivo("datas-" + std::to_string(++k) + ".txt",
                                    {Nota10(cOutro, cEmpresa, "123", wTexto, "300.00"), Item20("0001401", "2.00", "300.00"),
                                     Parte30(cOutro, "Prestador IPM"), Nota10(cEmpresa, cOutro, "126", "07/03/2024", "40.00"),
                                     Item20("0000107", "2.00", "40.00")})});
    if (wData) {
      EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"123|1|0|300.00", "126|0|0|40.00"}));
      ASSERT_EQ(r.Linhas.size(), 2u);
      EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), wData);
      EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
      continue;
    }
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"126|0|0|40.00"});
    ASSERT_EQ(r.Mensagens.size(), 1u);
    EXPECT_NE(r.Mensagens[0].find("campo data de emissão"), std::string::npos) << r.Mensagens[0];
    EXPECT_NE(r.Mensagens[0].find("nota 123 não importada"), std::string::npos) << r.Mensagens[0];
  }
}

TEST_F(NFSeIPM, StandardFormItemsOfOneCodeSummedNotesOfOthersAndOutsideThePeriodTold) {
  const auto r = Executa({Arquivo(
      "notas.txt",
      {// Note 123, taken by the company: two items of one code, one of another, the provider in record 30.
       Nota10(cOutro, cEmpresa, "123", "05/03/2024", "300.00", "10.00", "4.50"), Item20("0001401", "2.00", "100.00"),
       Item20("0001401", "3.00", "120.00", "1", "2.40"), Item20("0000107", "5.00", "80.00"), Parte30(cOutro, "Prestador IPM"),
       // A note of April, and one of two other parties: told, their lines ignored.
       Nota10(cOutro, cEmpresa, "124", "02/04/2024", "50.00"), Item20("0001401", "2.00", "50.00"),
       Nota10(cOutro, "99888777000166", "125", "06/03/2024", "70.00"), Item20("0001401", "2.00", "70.00"),
       Parte30("99888777000166", "Outro"),
       // Note 126 provided by the company, ending with its item (no record 30) and a blank last line.
       Nota10(cEmpresa, cOutro, "126", "07/03/2024", "40.00"), Item20("0000107", "2.00", "40.00"), ""})});
  ASSERT_EQ(r.Linhas.size(), 3u);
  // The two items of 14.01: base, ISS and discount added, the rate and situation of the first.
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "14.01");
  EXPECT_EQ(r.Linhas[0].at("bdBASEISS"), "210.00");  // 100 less the note's discount, plus 120
  EXPECT_EQ(r.Linhas[0].at("bdVLRISS"), "5.40");     // 1.80 + 3.60
  EXPECT_EQ(r.Linhas[0].at("BDDESCONTO"), "10.00");
  EXPECT_EQ(r.Linhas[0].at("bdALIQISS"), "2.00");
  EXPECT_EQ(r.Linhas[0].at("bdCODSITIPM"), "1");
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "2.40");
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "210.00");  // several items: each its own base
  EXPECT_EQ(r.Linhas[0].at("BDVLRRETPIS"), "1.50");
  EXPECT_EQ(r.Linhas[0].at("bdCODTIPO"), "118");
  EXPECT_EQ(r.Linhas[0].at("BDTIPONF"), "07");
  // The other party in the provider's columns, the company in the taker's.
  EXPECT_EQ(r.Linhas[0].at("bdCGCP"), cOutro);
  EXPECT_EQ(r.Linhas[0].at("bdRAZAOSOCIALP"), "Prestador IPM");
  EXPECT_EQ(r.Linhas[0].at("bdCGCT"), cEmpresa);
  EXPECT_EQ(r.Linhas[1].at("bdCODATIV"), "01.07");
  EXPECT_EQ(r.Linhas[1].at("BDDESCONTO"), "0.00");
  EXPECT_EQ(r.Linhas[2].at("bdVLRSERV"), "40.00");  // one item: the note's value
  EXPECT_EQ(r.Linhas[2].at("bdCGCP"), cEmpresa);
  // One entry for 123 (taken, two items), one for 126 (provided).
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"123|1|0|290.00", "126|0|0|40.00"}));
  EXPECT_EQ(r.Mensagens, (std::vector<std::string>{"Documento \"124\": Fora do período informado.",
                                                   "Documento \"125\": Não pertence a empresa."}));
}

TEST_F(NFSeIPM, ItemIncomeTaxAtOnePointFivePercentWithoutACompanyRate) {
  auto Ir = [this](const char* prTaxa) {
    FBanco.Conexao().ExecSQL(std::string("UPDATE TEMPRESAS SET BDALIQIRRF = ") + prTaxa + " WHERE BDCODEMP = 1");
    const auto r = Executa({Arquivo("ir.txt", {Nota10(cOutro, cEmpresa, "130", "05/03/2024", "1000.00", "0", "15.00"),
                                               Item20("0001401", "2.00", "1000.00"), Parte30(cOutro, "Prestador")})});
    EXPECT_EQ(r.Linhas.at(0).at("bdBASEIR"), "1000.00");
    return r.Linhas.at(0).at("bdVLRIRITEM");
  };
  EXPECT_EQ(Ir("NULL"), "15.00");
  EXPECT_EQ(Ir("0"), "15.00");
  EXPECT_EQ(Ir("2"), "20.00");
}

TEST_F(NFSeIPM, ExportFormDocumentTypeAndSituationRowsAndAnUnknownSituationReported) {
  TComplementos k;
  TComponent wDono(nullptr);
  TInconsistencias_KVT wConferencia(&wDono);
  const auto r = Executa({Arquivo("exportacao.txt",
                                  {Nota10Exp(cOutro, cEmpresa, "456", "08/03/2024", "200.00"),
                                   Item20Exp("1", "0001401", "2.00", "200.00", "1"), Parte30(cOutro, "Prestador"),
                                   // A cancelled note, its situation unknown to the registry.
                                   Nota10Exp(cOutro, cEmpresa, "457", "09/03/2024", "80.00", "C"),
                                   Item20Exp("0", "0000107", "2.50", "80.00", "7")})},
                         &k, &wConferencia);
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdVLRISS"), "4.00");
  EXPECT_EQ(r.Linhas[1].at("bdCODSITNF"), "2");
  EXPECT_EQ(r.Linhas[1].at("bdDATACANC"), "09/03/2024");
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"456|1|0|200.00", "457|1|2|80.00"}));
  // The header row only for the note with a document type (2020's version at 03/2024); one item
  // row per item, with its situation and the taxed flag.
  EXPECT_EQ(k.Cabecalhos, std::vector<std::string>{"456:12"});
  EXPECT_EQ(k.Itens, (std::vector<std::string>{"456/1:2:TRUE", "457/1:8:TRUE"}));
  ASSERT_EQ(wConferencia.Itens().size(), 1u);
  EXPECT_NE(wConferencia.Itens()[0].FMensagem.find("': Código situação (IPM) não existente na base ou inconsistente!"),
            std::string::npos);
  EXPECT_EQ(wConferencia.Itens()[0].FMensagem.rfind("Item de lançamento - chave '", 0), 0u);
}

TEST_F(NFSeIPM, ParserNotesGetTheSituationOfTheirIpmCode) {
  // The parser's file: the notes it reads, their situation in the IPM system's code.
  LimpaRegistroNFSe();
  TClassRegistry::RegisterClass("TObjNFSEImport_IPM", [](TComponent* prOwner) -> TComponent* { return new TParserNFSeFalso(prOwner); });
  TNF_SERV n = NotaTomada("700", "05/03/2024", Currency(100), cOutro);
  n.wIdCliente = cEmpresa;
  n.wSituacaoISS = "1";
  RegistroNFSe().NotasDoParser = {n};
  TComplementos k;
  const std::string a = Arquivo("notas.xml", {"<x/>"});
  TComponent wDono(nullptr);
  TImportacaoISSIPMDBMgr* m = TImportacaoISSIPMDBMgr::CreateMgr(&wDono, a);
  RegisterComponentClass<TObjNFSEImport_IPM>();
  ASSERT_NE(m->GetObjNFSeImport(), nullptr);
  m->Inicializa();
  const auto r = ExecutaTexto(*m, wDono, {a}, 6, [&](TImportacaoNFSeMGR& g) { k = Complementos(g); });
  LimpaRegistroNFSe();
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"700|1|0|100.00"});
  EXPECT_TRUE(k.Cabecalhos.empty());
  EXPECT_EQ(k.Itens, std::vector<std::string>{"700/1:2:"});
}

TEST_F(NFSeIPM, TakenXmlNoteOfTheReaderTakenInAnUnattendedRun) {
  // The company is the note's taker in the note's documents: a taken entry in a run nobody attends
  // (the interactive rule for the layout's own mark is not needed).
  const std::string a = std::string(ESCRITA_FIXTURES_DIR) + "/nfse/ipm/tomada.xml";
  for (TTipoImportacaoAutomatica wTipo : {tiaTrovo}) {
    SCOPED_TRACE(static_cast<int>(wTipo));
    TComponent wDono(nullptr);
    TImportacaoISSIPMDBMgr* m = TImportacaoISSIPMDBMgr::CreateMgr(&wDono, a);
    ASSERT_NE(m->GetObjNFSeImport(), nullptr);
    m->Inicializa();
    const auto r = ExecutaTexto(*m, wDono, {a}, 6, nullptr, wTipo);
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"201|1|0|500.00"}) << testing::PrintToString(r.Mensagens);
  }
}

// The layout road's item of an IPM text note mapped to a product: its staged A170 row takes the
// product and the company's rates for taken services; the layout's item value is the accounting value
// as it stands (no discount added back) and the PIS/COFINS bases are net of the discount.
TEST_F(NFSeIPM, StagedItemOfATextNoteGetsTheA170RowOfItsServicesProduct) {
  TConexaoBanco& c = FBanco.Conexao();
  for (int k : {50}) {
    const std::string v = std::to_string(k);
    c.ExecSQL("update or insert into OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS) values (" + v + ", '" + v +
              "') matching (BDCODCSTPIS)");
    c.ExecSQL("update or insert into OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF) values (" + v + ", '" + v +
              "') matching (BDCODCSTCOF)");
  }
  c.ExecSQL("INSERT INTO TSERVICO (BDCODSER, BDSERVICO) VALUES (7, 'Consultoria')");
  c.ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODSER, BDCODCID, BDREFATVM, BDCONTABILIZAYK, "
            "BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) VALUES (501, '14.01', 7, 4203907, 202001, 'TRUE', "
            "'TRUE', 'FALSE', 'FALSE')");
  c.ExecSQL("INSERT INTO TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) VALUES (10, 'Consultoria', "
            "'CONSULT', 7)");
  c.ExecSQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDCODCSTPISENT, BDCODCSTCOFENT, "
            "BDALIQPISENT, BDALIQCOFENT) VALUES (1, '10', 'Consultoria', 'Consultoria da empresa', 50, 50, 1.65, 7.60)");
  TComponent wDono(nullptr);
  const std::string a =
      Arquivo("a170.txt", {Nota10(cOutro, cEmpresa, "140", "05/03/2024", "500.00", "20.00"),
                           Item20("0001401", "2.00", "500.00"), Parte30(cOutro, "Prestador IPM")});
  TImportacaoISSIPMDBMgr* m = TImportacaoISSIPMDBMgr::CreateMgr(&wDono, a);
  m->Inicializa();
  m->SetProdutoUmAUm(true);  // as the import screen hands it
  std::vector<std::string> wA170;
  const auto r = ExecutaTexto(*m, wDono, {a}, 6, [&](TImportacaoNFSeMGR& g) {
    TLancamentoItemServicoMGR* I = g.GetDAOLancServItens();
    TOKA_EMP_TA170MGR* A = I ? I->GetOKA_EMP_TA170MGR() : nullptr;
    ASSERT_NE(A, nullptr);
    A->SetLigacaoMestreSuspensa(true);
    for (A->First(); !A->Eof(); A->Next())
      wA170.push_back(A->CampoTexto("BDCODPROD") + "|" + A->CampoMoeda("BDVL_ITEM").ToFixed(2, '.') + "|" +
                      A->CampoMoeda("BDVL_DESC").ToFixed(2, '.') + "|" + A->CampoMoeda("BDVL_BC_PIS").ToFixed(2, '.') +
                      "|" + A->CampoMoeda("BDVL_PIS").ToFixed(2, '.') + "|" +
                      A->CampoMoeda("BDVL_BC_COFINS").ToFixed(2, '.') + "|" + A->CampoMoeda("BDVL_COFINS").ToFixed(2, '.'));
  });
  EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"140|1|0|500.00"}) << testing::PrintToString(r.Mensagens);
  EXPECT_EQ(wA170, std::vector<std::string>{"10|500.00|20.00|480.00|7.92|480.00|36.48"});
}

// The client-notes mode: a note of company 1's file read for the office's client (company 2, the
// filter company) carries the client's registry data in the columns of the other party's role (the
// taker's) and record 30's party in the columns of the company's role; outside the mode, the
// company and record 30's party each in its own role.
TEST_F(NFSeIPM, ClientNotesPutTheFilterCompanyInTheOtherPartysColumns) {
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDLOGREMP = 'RUA', BDENDEMP = 'Marechal Bormann', BDNUMEMP = '77', "
                           "BDBAIEMP = 'Centro', BDCEPEMP = '89801000' where BDCODEMP = 2");
  const std::vector<std::string> wLinhas{Nota10(cEmpresa, cOutro, "501", "05/03/2024", "1000.00"),
                                         Item20("1401", "2.00", "1000.00"), Parte30(cOutro, "Tomador de Cacador")};
  for (const bool wClientes : {false, true}) {
    SCOPED_TRACE(wClientes ? "notas de clientes" : "importação comum");
    TComponent wDono(nullptr);
    const std::string a = Arquivo(wClientes ? "clientes.txt" : "comum.txt", wLinhas);
    auto* m = TImportacaoISSIPMDBMgr::CreateMgr(&wDono, a);
    m->Inicializa();
    m->SetImportacaoClientes(wClientes);
    m->SetCodEmpOriginalFiltro(2);
    const auto r = ExecutaTexto(*m, wDono, {a}, 6);
    ASSERT_EQ(r.Linhas.size(), 1u) << (r.Mensagens.empty() ? std::string() : r.Mensagens.front());
    const TLinhaTexto& l = r.Linhas[0];
    auto Doc = [&](const char* c) { return SoNumeros(l.at(c)); };
    if (wClientes) {
      EXPECT_EQ(Doc("bdCGCT"), "44555666000199");
      EXPECT_EQ(l.at("bdRAZAOSOCIALT"), "Empresa 2");
      EXPECT_EQ(l.at("bdENDERECOT"), "Marechal Bormann");
      EXPECT_EQ(l.at("bdNUMEROT"), "77");
      EXPECT_EQ(l.at("bdCEPT"), "89801000");
      EXPECT_EQ(Doc("bdCGCP"), cOutro);
      EXPECT_EQ(l.at("bdRAZAOSOCIALP"), "Tomador de Cacador");
    } else {
      EXPECT_EQ(Doc("bdCGCP"), cEmpresa);
      EXPECT_EQ(l.at("bdRAZAOSOCIALP"), "Empresa 1");
      EXPECT_EQ(Doc("bdCGCT"), cOutro);
      EXPECT_EQ(l.at("bdRAZAOSOCIALT"), "Tomador de Cacador");
    }
  }
}

}  // namespace ImportacaoNFSeIPMTest_
}  // namespace escrita::teste
