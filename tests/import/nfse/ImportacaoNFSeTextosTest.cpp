// The text layouts read by their own managers: São Paulo (NFS-e and NFTS fixed-width files),
// Taubaté (pipe-separated records), Blumenau (fixed-width text and single-note XML) and Camboriú
// (header and detail files), each run over small files written field by field at the layout's
// positions, with the records they wrote, the entries staged and the findings.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "LeiautesTextoTeste.h"
#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERISS.h"
#include "import/nfse/uImportacaoNFSeBlumenauDBMgr.h"
#include "import/nfse/parsers/uObjNFSeImport_CamboriuSC.h"
#include "import/nfse/uImportacaoNFSeCamboriuDBMgr.h"
#include "import/nfse/uImportacaoNFSeTaubateMGR.h"
#include "import/nfse/uImportacaoNFeSaoPauloMGR.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Component.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

namespace escrita::teste {
namespace ImportacaoNFSeTextosTest_ {

namespace fs = std::filesystem;

const std::string cEmpresa = "11222333000181";
const std::string cOutro = "12345678000195";

class NFSeTextos : public ::testing::Test {
protected:
  void Prepara(int prIBGE, int prLeiaute) {
    PreparaBancoNFSe(FBanco.Conexao(), prIBGE, prLeiaute);
    for (const char* n : {"5933000", "6933000"})
      FBanco.Conexao().ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
                               std::string(n).substr(0, 4) + "')");
    char wModelo[] = "/tmp/nfsetextoXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override {
    if (!FPasta.empty()) fs::remove_all(FPasta);
  }
  std::string Arquivo(const std::string& prNome, const std::vector<std::string>& prLinhas) {
    std::string t;
    for (const auto& l : prLinhas) t += l + "\r\n";
    return GravaArquivoTexto((FPasta / prNome).string(), t);
  }
  // The entry-kind combo of the screen: both, issued, received.
  static TComboBox* ComboTipoLan(TComponent& prDono, int prItem) {
    auto* c = new TComboBox(&prDono);
    for (const char* i : {"Ambos", "Emitidos", "Recebidos"}) c->Items()->Add(i);
    c->SetItemIndex(prItem);
    return c;
  }
  TBancoTeste FBanco;
  fs::path FPasta;
};

// ---- São Paulo ----------------------------------------------------------------------------------

// A type "2" line: provider and taker documents with their indicators, dates at 10-17 and 54-61.
std::string LinhaNFSeSP(const std::string& prNumero, const std::string& prData, const std::string& prPrestador,
                        const std::string& prTomador, const std::string& prValor, const std::string& prISS,
                        const std::string& prRetido) {
  return LinhaPosicional(1111, {{1, "2"},
                                {2, Zeros(prNumero, 8)},
                                {10, "20240301"},
                                {24, "ABCD1234"},
                                {37, "A"},
                                {54, prData},
                                {70, "2"},
                                {71, prPrestador},
                                {85, "Prestador Paulista"},
                                {160, "RUA"},
                                {163, "Augusta"},
                                {283, "SAO PAULO"},
                                {333, "SP"},
                                {335, "00000000"},
                                {419, "T"},
                                {448, Zeros(prValor, 15)},
                                {478, "02919"},
                                {483, "0500"},
                                {487, Zeros(prISS, 15)},
                                {517, prRetido},
                                {518, "2"},
                                {519, prTomador},
                                {553, "Tomador Paulista"},
                                {801, "SP"},
                                {803, "01310100"},
                                {1037, Zeros("150", 15)}});
}

// A type "4" line (NFTS): the taker first (59-73), the provider second (496-510).
std::string LinhaNFTSSP(const std::string& prNumero, const std::string& prTomador, const std::string& prPrestador,
                        const std::string& prValor) {
  return LinhaPosicional(851, {{1, "4"},
                               {2, Zeros(prNumero, 8)},
                               {10, "20240301"},
                               {26, "B"},
                               {31, Zeros("900" + prNumero, 12)},
                               {43, "20240306"},
                               {51, "12345678"},
                               {59, "2"},
                               {60, prTomador},
                               {74, "Tomador NFTS"},
                               {322, "SP"},
                               {408, "N"},
                               {437, Zeros(prValor, 15)},
                               {467, "02919"},
                               {476, "0200"},
                               {480, Zeros("200", 15)},
                               {495, "N"},
                               {496, "2"},
                               {497, prPrestador},
                               {511, "87654321"},
                               {519, "Prestador NFTS"},
                               {767, "RJ"},
                               {769, "20040002"}});
}

TEST_F(NFSeTextos, SaoPauloNotesTheCompanyTookRecognisedWithTheComboAtIssued) {
  Prepara(3550308, 7);
  TComponent wDono(nullptr);
  auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
  m->Inicializa();
  m->SetTipoLan(ComboTipoLan(wDono, 1));
  const auto r = ExecutaTexto(*m, wDono,
                              {Arquivo("sp.txt", {"1001" + std::string(20, ' '), LinhaNFSeSP("42", "20240305", cOutro, cEmpresa, "100000", "5000", "s"),
                                                  // Without the date at 54-61: the one at 10-17.
                                                  LinhaNFSeSP("43", "        ", cOutro, cEmpresa, "20000", "1000", "N"),
                                                  "9000000002"})},
                              7);
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "1000.00");
  EXPECT_EQ(r.Linhas[0].at("bdALIQISS"), "5.00");
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "50.00");  // "s" withheld
  EXPECT_EQ(r.Linhas[0].at("BDVLRRETPIS"), "1.50");
  EXPECT_EQ(r.Linhas[0].at("bdCEPP"), "-");           // a CEP of zeros of the first party: not written
  EXPECT_EQ(r.Linhas[0].at("bdCEPT"), "01310-100");   // the second's always, formatted
  EXPECT_EQ(r.Linhas[0].at("bdLOGP"), "RUA");
  EXPECT_EQ(r.Linhas[0].at("bdENDERECOP"), "Augusta");
  EXPECT_EQ(r.Linhas[1].at("bdDTEMISSAO"), "01/03/2024");
  EXPECT_EQ(r.Linhas[1].at("bdVLRRETISS"), "0.00");
  // Taken: the company is the taker of both notes.
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"42|1|0|1000.00", "43|1|0|200.00"}));
  EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
}

TEST_F(NFSeTextos, SaoPauloNftsAndClientNotesReadOnlyFromTheirNoteLines) {
  Prepara(3550308, 7);
  {
    TComponent wDono(nullptr);
    auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
    m->Inicializa();
    m->SetTipoLan(ComboTipoLan(wDono, 2));
    m->SetNumNFTSDoc(TNumNFTSDoc::NumDoc);
    const auto r = ExecutaTexto(*m, wDono, {Arquivo("nfts.txt", {"1001", LinhaNFTSSP("7", cEmpresa, cOutro, "30000"), "9"})}, 7);
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "000000009007");
    EXPECT_EQ(r.Linhas[0].at("bdCGCT"), cEmpresa);
    EXPECT_EQ(r.Linhas[0].at("bdIMT"), "12345678");
    EXPECT_EQ(r.Linhas[0].at("bdIMP"), "87654321");
    EXPECT_EQ(r.Linhas[0].at("bdCEPP"), "20040-002");
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"9007|1|0|300.00"});
  }
  // Client notes: an NFS-e line, an NFTS line and a line of another type between them, which is not
  // a note.
  TComponent wDono(nullptr);
  auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
  m->Inicializa();
  m->SetTipoLan(ComboTipoLan(wDono, 1));
  m->SetImportacaoClientes(true);
  const auto r = ExecutaTexto(
      *m, wDono,
      {Arquivo("clientes.txt", {"1001", LinhaNFSeSP("50", "20240305", cEmpresa, cOutro, "10000", "500", "N"),
                                "3" + LinhaNFTSSP("51", cEmpresa, cOutro, "40000").substr(1),
                                LinhaNFTSSP("52", cEmpresa, cOutro, "20000"), "9"})},
      7);
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"50|0|0|100.00", "52|1|0|200.00"}));
}

// A line of the tab-separated NFS-e file of 80 fields.
std::string LinhaTabuladaSP(const std::string& prNumero, const std::string& prStatus, const std::string& prRetido) {
  std::vector<std::string> c(80);
  c[0] = "2";
  c[1] = prNumero;
  c[2] = "05/03/2024 10:15:00";
  c[3] = "COD" + prNumero;
  c[5] = "RPS";
  c[7] = "02/03/2024";
  c[10] = cEmpresa;
  c[11] = "Empresa 1";
  c[22] = prStatus;
  c[26] = "1000,00";
  c[27] = "0";
  c[28] = "02919";
  c[29] = "5";
  c[30] = "50,00";
  c[32] = prRetido;
  c[34] = cOutro;
  c[37] = "Tomador tabulado";
  c[44] = "SP";
  c[49] = "50,00";
  c[55] = "6,50";
  c[58] = "15,00";
  c[72] = std::string(60, 'a');
  c[75] = std::string(60, 'b');
  std::string l;
  for (size_t i = 0; i < c.size(); ++i) l += (i ? "\t" : "") + c[i];
  return l;
}

TEST_F(NFSeTextos, SaoPauloTabSeparatedDatesWithheldIssAndObservation) {
  Prepara(3550308, 7);
  for (auto [wOpcao, wData] : {std::pair{TDT_Emissao_RPS::Emissao, "05/03/2024"}, std::pair{TDT_Emissao_RPS::RPS, "02/03/2024"}}) {
    TComponent wDono(nullptr);
    auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
    m->Inicializa();
    m->SetTipoLan(ComboTipoLan(wDono, 1));
    m->SetDt_Emissao_RPS(wOpcao);
    const auto r = ExecutaTexto(
        *m, wDono, {Arquivo("tab.txt", {"Cabeçalho", LinhaTabuladaSP("61", "T", "s"), LinhaTabuladaSP("62", "C", "N"), "Fim"})}, 7);
    ASSERT_EQ(r.Linhas.size(), 2u);
    EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), wData);
    EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "50.00");
    EXPECT_EQ(r.Linhas[0].at("bdVLRIRITEM"), "15.00");
    EXPECT_EQ(r.Linhas[0].at("BDOBSERVACAO"), std::string(60, 'a') + " " + std::string(39, 'b'));
    EXPECT_EQ(r.Linhas[1].at("bdCODSITNF"), "2");
    EXPECT_EQ(r.Linhas[1].at("bdVLRRETISS"), "0.00");
    EXPECT_EQ(r.Linhas[1].at("BDOBSERVACAO"), "-");
    EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"61|0|0|1000.00", "62|0|2|1000.00"}));
  }
}

// A date or an amount of a text layout read by the one field reading: the forms of the layout read
// as written; any other text (and a missing issue date where the layout has no other) refuses that
// note alone with its field named, and the file's other note is read.
struct TCasoCampoTexto {
  std::string Texto;
  const char* Valor;  // as the record holds it; nullptr: the note is refused
};

void ConfereCampoTexto(const std::function<TResultadoTexto(const std::string&, int)>& prExecuta,
                       const std::string& prNota, const std::string& prCampo, const std::string& prColuna,
                       const std::vector<TCasoCampoTexto>& prCasos, const std::vector<std::string>& prLancamentos) {
  int k = 0;
  for (const TCasoCampoTexto& c : prCasos) {
    SCOPED_TRACE("\"" + c.Texto + "\"");
    const TResultadoTexto r = prExecuta(c.Texto, ++k);
    const TLinhaTexto* n = nullptr;
    for (const TLinhaTexto& l : r.Linhas)
      if (l.at("bdNRDOCINI").find_first_not_of('0') != std::string::npos &&
          l.at("bdNRDOCINI").substr(l.at("bdNRDOCINI").find_first_not_of('0')) == prNota)
        n = &l;
    if (c.Valor) {
      ASSERT_NE(n, nullptr) << testing::PrintToString(r.Mensagens);
      EXPECT_EQ(n->at(prColuna), c.Valor);
      EXPECT_EQ(r.Lancamentos.size(), prLancamentos.size());
      EXPECT_EQ(r.Lancamentos.back(), prLancamentos.back());
      EXPECT_TRUE(r.Mensagens.empty()) << r.Mensagens.front();
      continue;
    }
    EXPECT_EQ(n, nullptr) << "read as " << n->at(prColuna);
    ASSERT_EQ(r.Lancamentos.size(), prLancamentos.size() - 1);  // the other note is read
    EXPECT_EQ(r.Lancamentos[0], prLancamentos[1]);
    ASSERT_EQ(r.Mensagens.size(), 1u);
    EXPECT_NE(r.Mensagens[0].find("campo " + prCampo), std::string::npos) << r.Mensagens[0];
    EXPECT_NE(r.Mensagens[0].find("nota " + prNota + " não importada"), std::string::npos) << r.Mensagens[0];
  }
}

TEST_F(NFSeTextos, SaoPauloDatesAndAmountsOfTheLayoutReadAnyOtherRefusesItsNoteByTheField) {
  Prepara(3550308, 7);
  ConfereCampoTexto(
      [this](const std::string& t, int k) {
        TComponent wDono(nullptr);
        auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
        m->Inicializa();
        m->SetTipoLan(ComboTipoLan(wDono, 1));
        return ExecutaTexto(*m, wDono,
                            {Arquivo("sp-datas-" + std::to_string(k) + ".txt",
                                     {"1001" + std::string(20, ' '), LinhaNFSeSP("42", t, cOutro, cEmpresa, "100000", "5000", "N"),
                                      LinhaNFSeSP("44", "20240306", cOutro, cEmpresa, "20000", "1000", "N"), "9000000002"})},
                            7);
      },
      "42", "data do RPS", "bdDTEMISSAO",
      {{"20240305", "05/03/2024"}, {"        ", "01/03/2024"}, {"05032024", nullptr}, {"20240230", nullptr},
       {"2024-3-5", nullptr}},
      {"42|1|0|1000.00", "44|1|0|200.00"});
  // The service value at 448-462, in cents without a mark.
  ConfereCampoTexto(
      [this](const std::string& t, int k) {
        TComponent wDono(nullptr);
        auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
        m->Inicializa();
        m->SetTipoLan(ComboTipoLan(wDono, 1));
        std::string l = LinhaNFSeSP("42", "20240305", cOutro, cEmpresa, "100000", "5000", "N");
        l.replace(447, 15, std::string(15 - t.size(), ' ') + t);
        return ExecutaTexto(*m, wDono,
                            {Arquivo("sp-valores-" + std::to_string(k) + ".txt",
                                     {"1001" + std::string(20, ' '), l,
                                      LinhaNFSeSP("44", "20240306", cOutro, cEmpresa, "20000", "1000", "N"), "9000000002"})},
                            7);
      },
      "42", "448 a 462", "bdVLRSERV",
      {{"000000001022896", "10228.96"}, {"000000000100000", "1000.00"}, {"1022896", "10228.96"},
       {"00000010.228,96", nullptr}, {"0000000001000,0", nullptr}, {"-00000000100000", nullptr}},
      {"42|1|0|1000.00", "44|1|0|200.00"});
}

TEST_F(NFSeTextos, SaoPauloAndBlumenauRefuseFilesOutOfTheirFormat) {
  Prepara(3550308, 7);
  const std::string wDetalhe = LinhaNFSeSP("42", "20240305", cOutro, cEmpresa, "100000", "5000", "N");
  for (const auto& wPrimeira : {std::string("X001"), std::string("1;2;3")}) {
    TComponent wDono(nullptr);
    auto* m = TImportacaoNFeSaoPauloMGR::CreateMgr(&wDono);
    m->Inicializa();
    m->SetTipoLan(ComboTipoLan(wDono, 1));
    const auto r = ExecutaTexto(*m, wDono, {Arquivo("fora.txt", {wPrimeira, wDetalhe, "9"})}, 7);
    EXPECT_TRUE(r.Lancamentos.empty()) << wPrimeira;
    EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Este arquivo está fora do formato!"}) << wPrimeira;
  }
  TComponent wDono(nullptr);
  auto* b = TImportacaoNFSeBlumenauDBMgr::CreateMgr(&wDono);
  b->Inicializa();
  const auto r = ExecutaTexto(*b, wDono, {Arquivo("separado.txt", {"1;" + cEmpresa, "2;10;20240305"})}, 9);
  EXPECT_TRUE(r.Lancamentos.empty());
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Este arquivo está fora do formato!"});
}

// ---- Taubaté -------------------------------------------------------------------------------------

std::string RegistroTaubate(const std::string& prNumero, const std::string& prStatus, size_t prCampos = 54) {
  std::vector<std::string> c(prCampos);
  c[0] = "20";
  c[2] = prNumero;
  c[3] = "U";
  c[4] = "05/03/2024";
  c[6] = "V" + prNumero;
  c[10] = "2";
  c[11] = cEmpresa;
  c[12] = "Empresa 1";
  c[19] = "12000000";
  c[24] = prStatus;
  c[27] = "2";
  c[28] = cOutro;
  c[29] = "Tomador de Taubaté";
  c[30] = "Av. Independência";
  c[36] = "00000000";
  if (prCampos > 53) {
    c[45] = "1401";
    c[47] = "100,00";
    c[50] = "100,00";
    c[51] = "2,5";
    c[52] = "2,50";
    c[53] = "0";
  }
  std::string l;
  for (size_t i = 0; i < c.size(); ++i) l += (i ? "|" : "") + c[i];
  return l;
}

TEST_F(NFSeTextos, TaubateStatusCodesFieldCountAndHeader) {
  Prepara(4203907, 8);
  TComponent wDono(nullptr);
  auto* t = TImportacaoNFSeTaubateMGR::CreateMgr(&wDono);
  t->Inicializa();
  for (auto [wCodigo, wTipo] : {std::pair<const char*, const char*>{" 2 ", "C"}, {"1", "N"}, {"5", "O"}, {"9", ""}, {"x", ""}})
    EXPECT_EQ(t->GetTipoNF(wCodigo), wTipo) << wCodigo;
  const auto r = ExecutaTexto(*t, wDono,
                              {Arquivo("taubate.txt", {"10|" + cEmpresa, RegistroTaubate("801", "1"), "30|trailer",
                                                       RegistroTaubate("802", " 2 "), RegistroTaubate("803", "1", 53),
                                                       RegistroTaubate("804", "1")})},
                              8);
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Linhas[0].at("bdCEPP"), "12000-000");
  EXPECT_EQ(r.Linhas[0].at("bdCEPT"), "-");
  EXPECT_EQ(r.Linhas[0].at("bdLOGT"), "Av.");
  EXPECT_EQ(r.Linhas[0].at("bdALIQISS"), "2.50");
  // Status 2: cancelled, not stored as a normal note.
  EXPECT_EQ(r.Linhas[1].at("bdCODSITNF"), "2");
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"801|0|0|100.00", "802|0|2|100.00"}));
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Este arquivo está fora do formato. Registro tipo 20, linha 5"});
  // A first line that is not the header "10".
  TComponent wDono2(nullptr);
  auto* u = TImportacaoNFSeTaubateMGR::CreateMgr(&wDono2);
  u->Inicializa();
  const auto s = ExecutaTexto(*u, wDono2, {Arquivo("semcab.txt", {"11|" + cEmpresa, RegistroTaubate("805", "1")})}, 8);
  EXPECT_TRUE(s.Lancamentos.empty());
  EXPECT_EQ(s.Mensagens, std::vector<std::string>{"Este arquivo está fora do formato!"});
}

TEST_F(NFSeTextos, TaubateIssueDateAndAmountsOfTheLayoutReadAnyOtherRefusesItsNoteByTheField) {
  Prepara(4203907, 8);
  ConfereCampoTexto(
      [this](const std::string& t, int k) {
        TComponent wDono(nullptr);
        auto* m = TImportacaoNFSeTaubateMGR::CreateMgr(&wDono);
        m->Inicializa();
        return ExecutaTexto(*m, wDono,
                            {Arquivo("taubate-datas-" + std::to_string(k) + ".txt",
                                     {"10|" + cEmpresa, StringReplace(RegistroTaubate("801", "1"), "|05/03/2024|", "|" + t + "|", {}),
                                      RegistroTaubate("802", "1")})},
                            8);
      },
      "801", "data de emissão", "bdDTEMISSAO",
      {{"05/03/2024", "05/03/2024"}, {"5/3/2024", "05/03/2024"}, {"2024-03-05", nullptr}, {"31/02/2024", nullptr},
       {"", nullptr}},
      {"801|0|0|100.00", "802|0|0|100.00"});
  // The service value (field 48) and the rate (field 52), with a decimal comma or point.
  for (const auto& [wCampo, wColuna, wPosicao, wCasos] :
       std::vector<std::tuple<std::string, std::string, size_t, std::vector<TCasoCampoTexto>>>{
           {"48", "bdVLRSERV", 47,
            {{"10.228,96", "10228.96"}, {"10228,96", "10228.96"}, {"10228.96", "10228.96"}, {"", "0.00"},
             {"dez", nullptr}, {"-100,00", nullptr}}},
           {"52", "bdALIQISS", 51, {{"2,5", "2.50"}, {"5.00", "5.00"}, {"150,00", nullptr}, {"x", nullptr}}}}) {
    SCOPED_TRACE("campo " + wCampo);
    ConfereCampoTexto(
        [this, wPosicao](const std::string& t, int k) {
          TComponent wDono(nullptr);
          auto* m = TImportacaoNFSeTaubateMGR::CreateMgr(&wDono);
          m->Inicializa();
          std::vector<std::string> c = leiaute_texto::Campos(RegistroTaubate("801", "1"), '|', false);
          c[wPosicao] = t;
          std::string l;
          for (size_t i = 0; i < c.size(); ++i) l += (i ? "|" : "") + c[i];
          return ExecutaTexto(*m, wDono,
                              {Arquivo("taubate-valores-" + std::to_string(k) + ".txt",
                                       {"10|" + cEmpresa, l, RegistroTaubate("802", "1")})},
                              8);
        },
        "801", wCampo, wColuna, wCasos, {"801|0|0|100.00", "802|0|0|100.00"});
  }
}

// A series longer than its column of five characters is cut by characters: an accented letter is
// kept whole (a cut by bytes left half of it, or one letter less).
TEST_F(NFSeTextos, TaubateSeriesCutByCharacters) {
  Prepara(4203907, 8);
  TComponent wDono(nullptr);
  auto* t = TImportacaoNFSeTaubateMGR::CreateMgr(&wDono);
  t->Inicializa();
  std::string wNota = RegistroTaubate("811", "1");
  wNota.replace(wNota.find("|U|"), 3, "|ÉSÉRIE|");
  const auto r = ExecutaTexto(*t, wDono, {Arquivo("taubate-serie.txt", {"10|" + cEmpresa, wNota})}, 8);
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].at("bdSERIE"), "ÉSÉRI");
}

// ---- Blumenau ------------------------------------------------------------------------------------

std::string LinhaBlumenau(const std::string& prNumero, const std::string& prISS, const std::string& prRetido) {
  return LinhaPosicional(1324, {{1, "2"},
                                {2, Zeros(prNumero, 15)},
                                {17, "20240307"},
                                {31, "VERIF001"},
                                {40, "E"},
                                {60, "00000000"},
                                {68, "998877"},
                                {83, "2"},
                                {84, cEmpresa},
                                {98, "Empresa 1"},
                                {458, "Blumenau"},
                                {508, "SC"},
                                {599, "N"},
                                {631, Zeros("50000", 15)},
                                {646, Zeros("0", 15)},
                                {661, "00107"},
                                {669, "00300"},
                                {674, Zeros(prISS, 15)},
                                {704, prRetido},
                                {705, "2"},
                                {706, cOutro},
                                {735, "000000000000000"},
                                {750, "Tomador Blumenau"},
                                {1160, "SC"}});
}

TEST_F(NFSeTextos, BlumenauTextDetailsWithheldIssAndTheXmlRateOfCaptureRuns) {
  Prepara(4202404, 9);
  EXPECT_EQ(TImportacaoNFSeBlumenauDBMgr::GetConfigAtividade("00107"), "01.07");
  EXPECT_EQ(TImportacaoNFSeBlumenauDBMgr::GetConfigAtividade("1401"), "14.01");
  EXPECT_EQ(TImportacaoNFSeBlumenauDBMgr::GetConfigAtividade("14.01"), "14.01");
  {
    TComponent wDono(nullptr);
    auto* b = TImportacaoNFSeBlumenauDBMgr::CreateMgr(&wDono);
    b->Inicializa();
    const auto r = ExecutaTexto(*b, wDono,
                                {Arquivo("blumenau.txt", {"1" + std::string(30, ' '), LinhaBlumenau("901", "1500", "1"),
                                                          "3 observação", LinhaBlumenau("902", "1500", "2"),
                                                          LinhaBlumenau("903", "0", "1"), "9 trailer"})},
                                9);
    ASSERT_EQ(r.Linhas.size(), 3u);
    EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "15.00");
    EXPECT_EQ(r.Linhas[1].at("bdVLRRETISS"), "0.00");
    EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "01.07");
    EXPECT_EQ(r.Linhas[0].at("bdALIQISS"), "3.00");
    EXPECT_EQ(r.Linhas[0].at("bdIET"), "ISENTO");
    EXPECT_EQ(r.Linhas[0].at("bdDTEMISSAO"), "07/03/2024");
    EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"901|0|0|500.00", "902|0|0|500.00", "903|0|0|500.00"}));
    EXPECT_EQ(r.Linhas[2].at("bdBASEISS"), "500.00");
  }
  {
    // A company of the Simples Nacional: a note without ISS has no ISS base.
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODENQFED = 1 WHERE BDCODEMP = 1");
    TComponent wDono(nullptr);
    auto* b = TImportacaoNFSeBlumenauDBMgr::CreateMgr(&wDono);
    b->Inicializa();
    const auto r = ExecutaTexto(*b, wDono, {Arquivo("simples.txt", {"1", LinhaBlumenau("904", "0", "1"), LinhaBlumenau("905", "1500", "2"), "9"})}, 9);
    ASSERT_EQ(r.Linhas.size(), 2u);
    EXPECT_EQ(r.Linhas[0].at("bdBASEISS"), "0.00");
    EXPECT_EQ(r.Linhas[1].at("bdBASEISS"), "500.00");
    FBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODENQFED = NULL WHERE BDCODEMP = 1");
  }
  // The single-note XML: the rate as the file gives it, a fraction turned into a percentage in the
  // capture service's runs.
  const std::string wXML =
      "<RetornoConsulta><NFe><ChaveNFe><InscricaoPrestador>55</InscricaoPrestador><NumeroNFe>77</NumeroNFe>"
      "<CodigoVerificacao>XY12</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2024-03-10T08:00:00</DataEmissaoNFe>"
      "<DataFatoGeradorNFe>2024-03-10T08:00:00</DataFatoGeradorNFe><CPFCNPJPrestador><CNPJ>" +
      cOutro + "</CNPJ></CPFCNPJPrestador><RazaoSocialPrestador>Prestador XML</RazaoSocialPrestador><StatusNFe>N</StatusNFe>"
               "<ValorServicos>1.234,56</ValorServicos><CodigoServico>1401</CodigoServico><AliquotaServicos>0.02</AliquotaServicos>"
               "<ValorISS>24.69</ValorISS><ISSRetido>true</ISSRetido><CPFCNPJTomador><CNPJ>" +
      cEmpresa + "</CNPJ></CPFCNPJTomador><RazaoSocialTomador>Empresa 1</RazaoSocialTomador></NFe></RetornoConsulta>";
  for (auto [wTipo, wTaxa, wRetido] : {std::tuple{tiaPulvo, "2.00", "24.69"}, std::tuple{tiaTrovo, "0.02", "-"}}) {
    TComponent wDono(nullptr);
    auto* b = TImportacaoNFSeBlumenauDBMgr::CreateMgr(&wDono);
    b->Inicializa();
    const std::string a = wTipo == tiaPulvo ? wXML : Arquivo("nota.xml", {wXML});
    const auto r = ExecutaTexto(*b, wDono, {a}, 9, nullptr, wTipo);
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_EQ(r.Linhas[0].at("bdALIQISS"), wTaxa);
    EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "1234.56");
    EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "77");  // no RPS number: the note's
    EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "14.01");
    EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), wRetido);
    EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"77|1|0|1234.56"});
  }
}

// The amounts of Blumenau's XML as the layout's parser reads them: the thousands point with the
// decimal comma, or a decimal point alone; an amount that is none, or a negative one, refuses the
// note with its element named and nothing of it staged.
TEST_F(NFSeTextos, BlumenauXmlAmountsOfTheLayoutsFormsReadAnyOtherRefusesTheNote) {
  Prepara(4202404, 9);
  const struct {
    const char* Valor;
    const char* Lido;  // nullptr: refused
  } cCasos[] = {{"10.228,96", "10228.96"}, {"10228.96", "10228.96"}, {"1.000,00", "1000.00"}, {"", "0.00"},
                {"abc", nullptr},          {"-1.000,00", nullptr},   {"1,000,00", nullptr}};
  int k = 0;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Valor);
    const std::string wXML =
        "<RetornoConsulta><NFe><ChaveNFe><InscricaoPrestador>55</InscricaoPrestador><NumeroNFe>77</NumeroNFe>"
        "<CodigoVerificacao>XY12</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2024-03-10T08:00:00</DataEmissaoNFe>"
        "<CPFCNPJPrestador><CNPJ>" + cOutro + "</CNPJ></CPFCNPJPrestador><RazaoSocialPrestador>Prestador XML"
        "</RazaoSocialPrestador><StatusNFe>N</StatusNFe><ValorServicos>" + std::string(c.Valor) +
        "</ValorServicos><CodigoServico>1401</CodigoServico><AliquotaServicos>2.00</AliquotaServicos><ValorISS>24.69"
        "</ValorISS><CPFCNPJTomador><CNPJ>" + cEmpresa + "</CNPJ></CPFCNPJTomador><RazaoSocialTomador>Empresa 1"
        "</RazaoSocialTomador></NFe></RetornoConsulta>";
    TComponent wDono(nullptr);
    auto* b = TImportacaoNFSeBlumenauDBMgr::CreateMgr(&wDono);
    b->Inicializa();
    const auto r = ExecutaTexto(*b, wDono, {Arquivo("valor-" + std::to_string(++k) + ".xml", {wXML})}, 9);
    if (c.Lido) {
      EXPECT_EQ(r.Lancamentos, std::vector<std::string>{"77|1|0|" + std::string(c.Lido)}) << testing::PrintToString(r.Mensagens);
      continue;
    }
    EXPECT_TRUE(r.Lancamentos.empty());
    ASSERT_EQ(r.Mensagens.size(), 1u);
    EXPECT_NE(r.Mensagens[0].find("campo ValorServicos"), std::string::npos) << r.Mensagens[0];
    EXPECT_NE(r.Mensagens[0].find("nota 77 não importada"), std::string::npos) << r.Mensagens[0];
  }
}

// ---- Camboriú -----------------------------------------------------------------------------------

std::string CabecalhoCamboriu(const std::string& prNumero, const std::string& prTributacao, const std::string& prST,
                              int prEmailsExtras = 0) {
  std::vector<std::string> c(33 + prEmailsExtras);
  c[0] = cEmpresa;
  c[1] = prNumero;
  c[2] = "A";
  c[3] = "05/03/2024";
  c[4] = "N";
  c[5] = prST;
  c[6] = prTributacao;
  c[11] = cOutro;
  c[12] = "Tomador Camboriú";
  c[13] = "Itajaí";
  c[14] = "tomador@exemplo.com";
  for (int i = 0; i < prEmailsExtras; ++i) c[15 + i] = "outro" + std::to_string(i) + "@exemplo.com";
  c[30 + prEmailsExtras] = "SC";
  std::string l;
  for (size_t i = 0; i < c.size(); ++i) l += (i ? ";" : "") + c[i];
  return l;
}
std::string DetalheCamboriu(const std::string& prNumero, int prOrdem, const std::string& prAtividade, const std::string& prBase,
                            const std::string& prISS) {
  return cEmpresa + ";" + prNumero + ";A;05/03/2024;" + std::to_string(prOrdem) + ";" + prAtividade + ";6201501;" + prBase +
         ";Desenvolvimento " + std::to_string(prOrdem) + ";200;" + prISS + ";" + prBase;
}

TEST_F(NFSeTextos, CamboriuOneRecordPerActivityOneComplementPerNoteAndAMissingDetailFile) {
  Prepara(4203907, 15);
  Arquivo("D0001.txt", {DetalheCamboriu("501", 1, "0101", "10000", "200"), DetalheCamboriu("501", 2, "0101", "5000", "100"),
                        DetalheCamboriu("501", 3, "", "700", "0"),
                        DetalheCamboriu("502", 1, "0101", "8000", "160"), DetalheCamboriu("502", 2, "702", "2000", "40")});
  const std::string wCabecalhos =
      Arquivo("C0001.txt", {CabecalhoCamboriu("501", "T", "S"), CabecalhoCamboriu("502", "R", "N", 2)});
  std::vector<std::string> wComplementos;
  TComponent wDono(nullptr);
  // The manager's own reading: created while the layout's reader is not registered.
  TClassRegistry::UnRegisterClass("TObjNFSeImport_CamboriuSC");
  auto* m = TImportacaoNFSeCamboriuDBMgr::CreateMgr(&wDono);
  TComponent wDono2(nullptr);
  auto* n = TImportacaoNFSeCamboriuDBMgr::CreateMgr(&wDono2);
  RegisterComponentClass<TObjNFSeImport_CamboriuSC>();
  ASSERT_EQ(m->GetObjNFSeImport(), nullptr);
  m->Inicializa();
  const auto r = ExecutaTexto(*m, wDono, {wCabecalhos}, 15, [&](TImportacaoNFSeMGR& g) {
    auto* k = dynamic_cast<TImportacaoNFSeCamboriuDBMgr&>(g).GetCamboriuISS();
    k->SetLigacaoMestreSuspensa(true);
    for (k->First(); !k->Eof(); k->Next())
      wComplementos.push_back(std::to_string(k->GetCODTRIB()) + ":" + k->GetST());
  });
  ASSERT_EQ(r.Linhas.size(), 3u);
  // Two lines of one activity: one record, added up, with the first line's order.
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "150.00");
  EXPECT_EQ(r.Linhas[0].at("bdVLRISS"), "3.00");
  EXPECT_EQ(r.Linhas[0].at("bdCODATIV"), "01.01");
  EXPECT_EQ(r.Linhas[0].at("bdVLRRETISS"), "0.00");
  EXPECT_EQ(r.Linhas[0].at("bdUFT"), "SC");
  // Two activities: two records; the withheld ISS of both with the last.
  EXPECT_EQ(r.Linhas[1].at("bdVLRSERV"), "80.00");
  EXPECT_EQ(r.Linhas[2].at("bdCODATIV"), "7.02");
  EXPECT_EQ(r.Linhas[2].at("bdVLRRETISS"), "2.00");
  EXPECT_EQ(r.Linhas[2].at("bdUFT"), "SC");  // moved right by the two further e-mails
  EXPECT_EQ(r.Lancamentos.size(), 2u);
  EXPECT_EQ(wComplementos, (std::vector<std::string>{"6:TRUE", "4:FALSE"}));
  // A detail row without activity is told, not added to another record.
  EXPECT_EQ(r.Mensagens, std::vector<std::string>{"Nota número: 501, Data emissão: 05/03/2024 - item de ordem 3 sem código "
                                                  "de atividade: não foi importado."});
  // Without its detail file a header file is not read.
  fs::remove(FPasta / "D0001.txt");
  n->Inicializa();
  const auto s = ExecutaTexto(*n, wDono2, {wCabecalhos}, 15);
  EXPECT_TRUE(s.Lancamentos.empty());
  EXPECT_EQ(s.Mensagens, std::vector<std::string>{"Não foi encontradao o arquivo \"" + (FPasta / "D0001.txt").string() +
                                                  "\" com os detalhes da nota!"});
}

// Numbers of 15 digits (the year and a zero-padded sequence) are read whole by the text layouts:
// Blumenau's positions 2-16 and Camboriú's number field, whose detail lines are matched to their
// header by it. Two such notes stay two entries, each with its own number; one beside them at
// 2147483647 is unchanged.
TEST_F(NFSeTextos, BlumenauReadsFifteenDigitNumbersWhole) {
  Prepara(4202404, 9);
  TComponent wDono(nullptr);
  auto* b = TImportacaoNFSeBlumenauDBMgr::CreateMgr(&wDono);
  b->Inicializa();
  const auto r = ExecutaTexto(*b, wDono,
                              {Arquivo("longos.txt", {"1" + std::string(30, ' '), LinhaBlumenau("202400000000123", "1500", "2"),
                                                      LinhaBlumenau("202400000000124", "1500", "2"),
                                                      LinhaBlumenau("2147483647", "1500", "2"), "9 trailer"})},
                              9);
  EXPECT_EQ(r.Lancamentos, (std::vector<std::string>{"202400000000123|0|0|500.00", "202400000000124|0|0|500.00",
                                                     "2147483647|0|0|500.00"}))
      << (r.Mensagens.empty() ? std::string() : r.Mensagens.front());
}

TEST_F(NFSeTextos, CamboriuMatchesTheDetailsOfFifteenDigitNumbersToTheirNote) {
  Prepara(4203907, 15);
  Arquivo("D0002.txt", {DetalheCamboriu("202400000000123", 1, "0101", "10000", "200"),
                        DetalheCamboriu("202400000000124", 1, "0101", "8000", "160"),
                        DetalheCamboriu("202400000000124", 2, "702", "2000", "40")});
  const std::string wCabecalhos = Arquivo(
      "C0002.txt", {CabecalhoCamboriu("202400000000123", "T", "S"), CabecalhoCamboriu("202400000000124", "R", "N")});
  TComponent wDono(nullptr);
  // The manager's own reading: created while the layout's reader is not registered.
  TClassRegistry::UnRegisterClass("TObjNFSeImport_CamboriuSC");
  auto* m = TImportacaoNFSeCamboriuDBMgr::CreateMgr(&wDono);
  RegisterComponentClass<TObjNFSeImport_CamboriuSC>();
  m->Inicializa();
  const auto r = ExecutaTexto(*m, wDono, {wCabecalhos}, 15);
  ASSERT_EQ(r.Linhas.size(), 3u) << (r.Mensagens.empty() ? std::string() : r.Mensagens.front());
  EXPECT_EQ(r.Linhas[0].at("bdNRDOCINI"), "202400000000123");
  EXPECT_EQ(r.Linhas[0].at("bdVLRSERV"), "100.00");
  EXPECT_EQ(r.Linhas[1].at("bdNRDOCINI"), "202400000000124");
  EXPECT_EQ(r.Linhas[1].at("bdVLRSERV"), "80.00");
  EXPECT_EQ(r.Linhas[2].at("bdNRDOCINI"), "202400000000124");
  EXPECT_EQ(r.Linhas[2].at("bdCODATIV"), "7.02");
  EXPECT_EQ(r.Lancamentos.size(), 2u);
}

// The two files of the export as the city's system writes them, in UTF-8 or in Windows-1252: the
// taker's name and city, the series and the item's description (longer than the 50 characters
// the item keeps) carry accents. Both encodings give the same records and items, with the series
// and description cut at characters, as written.
TEST_F(NFSeTextos, CamboriuFilesInUtf8AndInWindows1252GiveTheSameRecords) {
  Prepara(4203907, 15);
  const std::string wDescricao = "Manutenção de câmaras frigoríficas e instalação elétrica – março/2024";
  auto wCabecalho = [](const std::string& prNumero) {
    std::string l = CabecalhoCamboriu(prNumero, "R", "N");
    l = StringReplace(l, ";A;", ";ÚNICA;", {});
    return StringReplace(StringReplace(l, "Tomador Camboriú", "Refrigeração Conceição Ltda", {}), "Itajaí",
                         "Balneário Camboriú", {});
  };
  auto wDetalhe = [&](const std::string& prNumero, int prOrdem, const std::string& prAtividade) {
    return cEmpresa + ";" + prNumero + ";ÚNICA;05/03/2024;" + std::to_string(prOrdem) + ";" + prAtividade + ";6201501;80000;" +
           wDescricao + ";300;2400;80000";
  };
  struct TLeitura {
    TResultadoTexto R;
    std::vector<std::string> Itens;
  };
  auto wLe = [&](const std::string& prPasta, bool prWindows1252) {
    fs::create_directories(FPasta / prPasta);
    auto wTexto = [&](const std::vector<std::string>& prLinhas) {
      std::string t;
      for (const std::string& l : prLinhas) t += (prWindows1252 ? Utf8ToWin1252(l) : l) + "\r\n";
      return t;
    };
    GravaArquivoTexto((FPasta / prPasta / "D0003.txt").string(),
                      wTexto({wDetalhe("601", 1, "0702"), wDetalhe("601", 2, "1401"), wDetalhe("602", 1, "0702")}));
    const std::string wCabecalhos =
        GravaArquivoTexto((FPasta / prPasta / "C0003.txt").string(), wTexto({wCabecalho("601"), wCabecalho("602")}));
    TComponent wDono(nullptr);
    // The manager's own reading: created while the layout's reader is not registered.
    TClassRegistry::UnRegisterClass("TObjNFSeImport_CamboriuSC");
    auto* m = TImportacaoNFSeCamboriuDBMgr::CreateMgr(&wDono);
    RegisterComponentClass<TObjNFSeImport_CamboriuSC>();
    m->Inicializa();
    TLeitura w;
    w.R = ExecutaTexto(*m, wDono, {wCabecalhos}, 15, [&](TImportacaoNFSeMGR& g) {
      TClientDataSet* c = dynamic_cast<TImportacaoNFSeCamboriuDBMgr&>(g).GetCdsItens();
      for (c->First(); !c->Eof(); c->Next()) w.Itens.push_back(c->AsString("bdSERIE") + "|" + c->AsString("bdDESCSERV"));
    });
    return w;
  };
  const TLeitura u = wLe("utf8", false);
  const TLeitura w = wLe("w1252", true);
  ASSERT_EQ(u.R.Linhas.size(), 3u) << (u.R.Mensagens.empty() ? std::string() : u.R.Mensagens.front());
  EXPECT_EQ(u.R.Linhas[0].at("bdSERIE"), "ÚNICA");
  EXPECT_EQ(u.R.Linhas[0].at("bdRAZAOSOCIALT"), "Refrigeração Conceição Ltda");
  EXPECT_EQ(u.R.Linhas[0].at("bdNOMCIDT"), "Balneário Camboriú");
  const std::string wItem = "ÚNICA|" + CortaTextoUtf8(wDescricao, 50);
  EXPECT_EQ(u.Itens, (std::vector<std::string>{wItem, wItem, wItem}));
  EXPECT_EQ(w.Itens, u.Itens);
  EXPECT_EQ(w.R.Linhas, u.R.Linhas);
  EXPECT_EQ(w.R.Lancamentos, u.R.Lancamentos);
  EXPECT_EQ(u.R.Lancamentos.size(), 2u);
}

TEST_F(NFSeTextos, CamboriuParserNotesGetTheirComplementRowToo) {
  Prepara(4203907, 15);
  LimpaRegistroNFSe();
  TClassRegistry::RegisterClass("TObjNFSeImport_CamboriuSC",
                                [](TComponent* prOwner) -> TComponent* { return new TParserNFSeFalso(prOwner); });
  TNF_SERV n = NotaTomada("610", "05/03/2024", Currency(300), cOutro);
  n.wIdCliente = cEmpresa;
  n.wTributacaoNF2 = "R";
  TNF_SERV o = NotaTomada("611", "06/03/2024", Currency(100), cOutro);
  o.wIdCliente = cEmpresa;
  RegistroNFSe().NotasDoParser = {n, o};
  std::vector<std::string> wComplementos;
  TComponent wDono(nullptr);
  auto* m = TImportacaoNFSeCamboriuDBMgr::CreateMgr(&wDono);
  RegisterComponentClass<TObjNFSeImport_CamboriuSC>();  // the layout's reader back in place
  ASSERT_NE(m->GetObjNFSeImport(), nullptr);
  m->Inicializa();
  const auto r = ExecutaTexto(*m, wDono, {Arquivo("notas.xml", {"<x/>"})}, 15, [&](TImportacaoNFSeMGR& g) {
    auto* k = dynamic_cast<TImportacaoNFSeCamboriuDBMgr&>(g).GetCamboriuISS();
    k->SetLigacaoMestreSuspensa(true);
    for (k->First(); !k->Eof(); k->Next()) wComplementos.push_back(std::to_string(k->GetCODTRIB()) + ":" + k->GetST());
  });
  LimpaRegistroNFSe();
  EXPECT_EQ(r.Lancamentos.size(), 2u);
  EXPECT_EQ(wComplementos, (std::vector<std::string>{"4:FALSE", "1:FALSE"}));
}

}  // namespace ImportacaoNFSeTextosTest_
}  // namespace escrita::teste
