// The amounts and rates of each reader family as their systems write them: one file of the family
// with the field of one note written in each form of its layout (grouping, decimal comma or point,
// implied cents, fraction rates, blank and bad text), read by the family's parser. The same amount
// in every form the layout writes is the same stored value; a text that is no number of the layout
// refuses that note alone, with its field named, and the file's other notes are read.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DSFNET.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

namespace escrita::teste {
namespace FormasEscritasNFSeTest_ {

std::string LeFixture(const std::string& prPasta, const std::string& prArquivo) {
  std::ifstream f(ArquivoNFSe(prPasta, prArquivo), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::string> Linhas(const std::string& t) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i <= t.size()) {
    const size_t f = t.find('\n', i);
    w.push_back(t.substr(i, f == std::string::npos ? std::string::npos : f - i));
    if (f == std::string::npos) break;
    i = f + 1;
  }
  return w;
}

std::string Junta(const std::vector<std::string>& l) {
  std::string w;
  for (size_t i = 0; i < l.size(); ++i) w += (i ? "\n" : "") + l[i];
  return w;
}

// Field prCampo (from 1) of the line that begins with prInicio, in a separated file.
std::string TrocaCampo(const std::string& t, const std::string& prInicio, char prSep, int prCampo,
                       const std::string& prValor) {
  std::vector<std::string> l = Linhas(t);
  for (std::string& x : l) {
    if (x.rfind(prInicio, 0) != 0) continue;
    size_t a = 0;
    for (int k = 1; k < prCampo; ++k) a = x.find(prSep, a) + 1;
    const size_t b = x.find(prSep, a);
    x = x.substr(0, a) + prValor + (b == std::string::npos ? std::string() : x.substr(b));
    return Junta(l);
  }
  throw std::runtime_error("linha não encontrada: " + prInicio);
}

// The columns prPos (from 1) to prPos + prTam - 1 of line prLinha (from 1), the text right-aligned.
std::string TrocaColunas(const std::string& t, int prLinha, int prPos, int prTam, const std::string& prValor) {
  std::vector<std::string> l = Linhas(t);
  std::string& x = l.at(static_cast<size_t>(prLinha - 1));
  x.replace(static_cast<size_t>(prPos - 1), static_cast<size_t>(prTam),
            std::string(static_cast<size_t>(prTam) - prValor.size(), ' ') + prValor);
  return Junta(l);
}

// The first element written as prElemento ("<vlServico>10000</vlServico>") with another text.
std::string TrocaElemento(const std::string& t, const std::string& prElemento, const std::string& prValor) {
  const size_t i = t.find(prElemento);
  if (i == std::string::npos) throw std::runtime_error("elemento não encontrado: " + prElemento);
  const size_t a = prElemento.find('>') + 1, b = prElemento.rfind('<');
  return t.substr(0, i) + prElemento.substr(0, a) + prValor + prElemento.substr(b) + t.substr(i + prElemento.size());
}

// Escreve for the first element written as prElemento.
std::function<std::string(const std::string&, const std::string&)> Elemento(std::string prElemento) {
  return [prElemento](const std::string& f, const std::string& v) { return TrocaElemento(f, prElemento, v); };
}

struct TCaso {
  std::string Texto;
  const char* Valor;  // nullptr: the note is refused
};

struct TFamiliaForma {
  const char* Nome;
  const char* Classe;
  const char* Pasta;
  const char* Arquivo;
  std::function<std::string(const std::string& prFixture, const std::string& prTexto)> Escreve;
  const char* Nota;   // the note whose field is written
  const char* Campo;  // how a refusal names the field
  Currency TNF_SERV::*Membro;
  std::vector<TCaso> Casos;
  std::function<void(TObjNFSeImport&)> Ajusta = {};
};

std::string SemZeros(const std::string& s) {
  const std::string t = Trim(s);
  const size_t p = t.find_first_not_of('0');
  return p == std::string::npos ? std::string() : t.substr(p);
}

const TNF_SERV* Primeira(const TLeituraNFSe& r, const std::string& prNumero) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (SemZeros(r.Notas.Item(i).wNrDocInicial) == prNumero) return &r.Notas.Item(i);
  return nullptr;
}

std::vector<TFamiliaForma> Familias() {
  return {
      {"Conam text, amount", "TObjNFSEImport_Conam", "conam", "emitidas.txt",
       [](const std::string& f, const std::string& v) { return TrocaCampo(f, "20||10|", '|', 48, v); }, "10",
       "valor da nota", &TNF_SERV::wVlrContabil,
       {{"10.228,96", "10228.96"}, {"10228,96", "10228.96"}, {"10228.96", "10228.96"}, {"1.000,00", "1000"},
        {"1.234.567,89", "1234567.89"}, {"", "0"}, {"12AB", nullptr}, {"-1.000,00", nullptr}}},
      {"Conam text, rate", "TObjNFSEImport_Conam", "conam", "emitidas.txt",
       [](const std::string& f, const std::string& v) { return TrocaCampo(f, "20||10|", '|', 52, v); }, "10",
       "alíquota", &TNF_SERV::wAliqISSQN,
       {{"2,00", "2"}, {"2.5000", "2.5"}, {"2,5", "2.5"}, {"150,00", nullptr}, {"x", nullptr}}},
      {"GISS Online CSV, amount", "TObjNFSEImport_GISSOnline", "gissonline", "prestadas.csv",
       [](const std::string& f, const std::string& v) { return TrocaCampo(f, "1;20;", ';', 22, v); }, "20",
       "VALORDOC", &TNF_SERV::wVlrContabil,
       {{"10.228,96", "10228.96"}, {"10228,96", "10228.96"}, {"10228.96", "10228.96"}, {"1.000,00", "1000"},
        {"1.000", "1000"}, {"500.00", "500"}, {"", "0"}, {"dez", nullptr}, {"1.2345", nullptr}}},
      {"GISS Online CSV, rate", "TObjNFSEImport_GISSOnline", "gissonline", "prestadas.csv",
       [](const std::string& f, const std::string& v) { return TrocaCampo(f, "1;20;", ';', 25, v); }, "20",
       "ALIQUOTA", &TNF_SERV::wAliqISSQN, {{"2,00", "2"}, {"2.50", "2.5"}, {"2", "2"}, {"101,00", nullptr}}},
      {"GISS Online text, cents", "TObjNFSEImport_GISSOnline", "gissonline", "notas.txt",
       [](const std::string& f, const std::string& v) { return TrocaColunas(f, 1, 33, 12, v); }, "501",
       "valor do documento", &TNF_SERV::wVlrContabil,
       {{"000001022896", "10228.96"}, {"000000100000", "1000"}, {"10.228,96", nullptr}, {"00001022,96", nullptr}}},
      {"Simpliss import text, amount", "TObjNFSEImport_Simpliss", "simpliss-leitor", "importacao.txt",
       [](const std::string& f, const std::string& v) { return TrocaCampo(f, "1|101|", '|', 23, v); }, "101",
       "campo 23", &TNF_SERV::wVlrContabil,
       {{"10228.96", "10228.96"}, {"10228,96", "10228.96"}, {"1000.00", "1000"}, {"", "0"},
        {"1.000,00", "1000"}, {"10,228.96", "10228.96"}, {"-5.00", nullptr}, {"abc", nullptr}}},
      {"TIPLAN, amount with two implied decimals", "TObjNFSEImport_TIPLAN", "tiplan", "emitida.txt",
       [](const std::string& f, const std::string& v) { return TrocaColunas(f, 2, 1351, 15, v); }, "101",
       "base do ISS", &TNF_SERV::wVlrContabil,  // the one column is the note's value and its ISS base
       {{"000000001022896", "10228.96"}, {"000000000100000", "1000"}, {"1022896", "10228.96"},
        {"10.228,96", nullptr}, {"00000010228.96", nullptr}}},
      {"TIPLAN, rate in hundredths of a percent", "TObjNFSEImport_TIPLAN", "tiplan", "emitida.txt",
       [](const std::string& f, const std::string& v) { return TrocaColunas(f, 2, 1346, 5, v); }, "101",
       "alíquota", &TNF_SERV::wAliqISSQN, {{"00500", "5"}, {"00250", "2.5"}, {"20000", nullptr}, {"2,5", nullptr}}},
      {"Equiplano, service value", "TObjNFSeImport_Equiplano", "equiplano", "emitida.xml",
       [](const std::string& f, const std::string& v) { return TrocaElemento(f, "<vlServico>10000</vlServico>", v); },
       "1", "vlServico", &TNF_SERV::wVlrContabil,
       {{"10228.96", "10228.96"}, {"10.228,96", "10228.96"}, {"1022896", "10228.96"}, {"1.000,00", "1000"},
        {"1000.00", "1000"}, {"mil", nullptr}}},
      {"Equiplano, rate", "TObjNFSeImport_Equiplano", "equiplano", "emitida.xml",
       [](const std::string& f, const std::string& v) {
         return TrocaElemento(f, "<vlAliquota>2.00</vlAliquota>", v);
       },
       "1", "vlAliquota", &TNF_SERV::wAliqISSQN, {{"2.00", "2"}, {"200", "2"}, {"0.02", "2"}, {"2,5", "2.5"}}},
      {"GeisWeb, amount", "TObjNFSeImport_GeisWeb", "geisweb", "emitida.xml",
       [](const std::string& f, const std::string& v) {
         return TrocaElemento(f, "<ValorServicos>1.234,56</ValorServicos>", v);
       },
       "100", "ValorServicos", &TNF_SERV::wVlrContabil,
       {{"10.228,96", "10228.96"}, {"10228,96", "10228.96"}, {"10228.96", "10228.96"}, {"1.000,00", "1000"},
        {"abc", nullptr}}},
      {"GeisWeb, rate", "TObjNFSeImport_GeisWeb", "geisweb", "emitida.xml",
       [](const std::string& f, const std::string& v) { return TrocaElemento(f, "<Aliquota>2,00</Aliquota>", v); },
       "100", "Aliquota", &TNF_SERV::wAliqISSQN, {{"2,00", "2"}, {"2.5000", "2.5"}, {"0.025", "2.5"}}},
      // Readers that made the note's record before reading its amounts: a refused amount left a
      // number without its values in the list.
      {"e-Siat, service value", "TObjNFSeImport_ESiat", "esiat", "notas.xml",
       Elemento("<tsVlrSvc>100.00</tsVlrSvc>"), "151", "tsVlrSvc", &TNF_SERV::wVlrContabil,
       {{"1228.96", "1228.96"}, {"1228,96", "1228.96"}, {"", "0"}, {"12AB", nullptr}, {"-5.00", nullptr}}},
      {"iiSEGISS, base", "TObjNFSEImport_iiSEGISS", "iisegiss", "notas.xml", Elemento("<VlBasCalc>300.00</VlBasCalc>"),
       "131", "VlBasCalc", &TNF_SERV::wVlrContabil, {{"1228.96", "1228.96"}, {"1228,96", "1228.96"}, {"x", nullptr}}},
      {"Siappa, gross value", "TObjNFSeImport_Siappa", "siappa", "notas.xml",
       Elemento("<NFS_E_VLR_BRUTO>100.00</NFS_E_VLR_BRUTO>"), "91", "NFS_E_VLR_BRUTO", &TNF_SERV::wVlrContabil,
       {{"1228.96", "1228.96"}, {"cem", nullptr}, {"-1.00", nullptr}}},
      {"Araxá, service value", "TObjNFSeImport_Araxa", "araxa", "notas.xml", Elemento("<tsVlrSvc>100.00</tsVlrSvc>"),
       "101", "tsVlrSvc", &TNF_SERV::wVlrContabil, {{"1228.96", "1228.96"}, {"1.228,96", nullptr}}},
      {"Siap, service value in cents", "TObjNFSeImport_Siap", "siap", "emitida.xml",
       Elemento("<vl_servico>150000</vl_servico>"), "31", "vl_servico", &TNF_SERV::wVlrContabil,
       {{"1022896", "10228.96"}, {"100000", "1000"}, {"10.228,96", nullptr}}},
      {"São João de Meriti, services", "TObjNFSEImport_SaoJoaoDeMeritiRJ", "saojoaodemeriti", "notas.xml",
       Elemento("<ValorServicos>1.234,56</ValorServicos>"), "121", "ValorServicos", &TNF_SERV::wVlrContabil,
       {{"10.228,96", "10228.96"}, {"10228.96", "10228.96"}, {"R$ 10", nullptr}}},
  };
}

TEST(FormasEscritasNFSe, EachFamilyReadsTheFormsOfItsLayoutAndRefusesTheRestByTheField) {
  const auto wPasta = PastaDoProcesso() / "formas-escritas";
  std::filesystem::create_directories(wPasta);
  int wArquivo = 0;
  for (const TFamiliaForma& f : Familias()) {
    const std::string wFixture = LeFixture(f.Pasta, f.Arquivo);
    // The fixture as it is: the note read, the count of notes the other cases must keep.
    TLeituraNFSe wBase;
    LeNFSe(wBase, f.Classe, {ArquivoNFSe(f.Pasta, f.Arquivo)}, cCNPJEmpresaNFSe, f.Ajusta);
    ASSERT_NE(Primeira(wBase, f.Nota), nullptr) << f.Nome;
    int wOutras = 0;
    for (int i = 0; i < wBase.Notas.Count(); ++i)
      if (SemZeros(wBase.Notas.Item(i).wNrDocInicial) != f.Nota) ++wOutras;
    for (const TCaso& c : f.Casos) {
      SCOPED_TRACE(std::string(f.Nome) + ": \"" + c.Texto + "\"");
      const std::string wNome = (wPasta / (std::to_string(++wArquivo) + "-" + f.Arquivo)).string();
      std::ofstream(wNome, std::ios::binary) << f.Escreve(wFixture, c.Texto);
      TLeituraNFSe r;
      LeNFSe(r, f.Classe, {wNome}, cCNPJEmpresaNFSe, f.Ajusta);
      int wDemais = 0;
      for (int i = 0; i < r.Notas.Count(); ++i)
        if (SemZeros(r.Notas.Item(i).wNrDocInicial) != f.Nota) ++wDemais;
      EXPECT_EQ(wDemais, wOutras);  // the file's other notes are read whatever this field holds
      const TNF_SERV* n = Primeira(r, f.Nota);
      if (c.Valor) {
        ASSERT_NE(n, nullptr) << (r.Incons.empty() ? "" : r.Incons[0]);
        EXPECT_EQ(n->*f.Membro, Currency::Parse(c.Valor));
        continue;
      }
      EXPECT_EQ(n, nullptr) << "read as " << (n ? (n->*f.Membro).ToFixed(4, ',') : "");
      bool wNomeado = false;
      for (const std::string& m : r.Incons)
        if (m.find("campo " + std::string(f.Campo)) != std::string::npos) wNomeado = true;
      EXPECT_TRUE(wNomeado) << "no message names " << f.Campo << (r.Incons.empty() ? "" : ": " + r.Incons[0]);
      // A refusal is counted as one.
      EXPECT_FALSE(r.Parser->FRecusasIncons.empty());
    }
  }
}

// The issue date of one note of each family written in the layout's forms and in others: the forms
// of the layout read as the same date, any other text and a missing date refuse that note alone
// with its field named.
struct TFamiliaData {
  const char* Nome;
  const char* Classe;
  const char* Pasta;
  const char* Arquivo;
  const char* Elemento;  // as the fixture writes it
  const char* Nota;   // the note it dates
  const char* Campo;  // how a refusal names the field
  std::vector<std::pair<std::string, const char*>> Casos;  // text, date read (nullptr: refused)
  std::function<void(TObjNFSeImport&)> Ajusta = {};
};

TEST(FormasEscritasNFSe, EachFamilyReadsTheDatesOfItsLayoutAndRefusesANoteWithoutOne) {
  const std::vector<TFamiliaData> wFamilias = {
      {"e-Siat, day first", "TObjNFSeImport_ESiat", "esiat", "notas.xml", "<tsDatEms>05/03/2024</tsDatEms>", "151",
       "tsDatEms", {{"05/03/2024", "20240305"}, {"5/3/2024", "20240305"}, {"2024-03-05", nullptr}, {"31/02/2024", nullptr}, {"", nullptr}}},
      {"iiSEGISS, day first", "TObjNFSEImport_iiSEGISS", "iisegiss", "notas.xml", "<DtEmiNf>05/03/2024</DtEmiNf>", "131",
       "DtEmiNf", {{"05/03/2024 10:00:00", "20240305"}, {"20240305", nullptr}, {"", nullptr}}},
      {"Siap, day first", "TObjNFSeImport_Siap", "siap", "emitida.xml", "<dt_emissao>05/03/2024</dt_emissao>", "31",
       "dt_emissao", {{"06/03/2024", "20240306"}, {"06-03-2024", nullptr}, {"", nullptr}}},
      {"NotaControl, year first", "TObjNFSeImport_NotaControl", "notacontrol", "notas.xml",
       "<DataEmissao>2024-03-15T09:30:00</DataEmissao>", "501", "DataEmissao",
       {{"2024-03-16", "20240316"}, {"16/03/2024", nullptr}, {"2024-02-30", nullptr}, {"", nullptr}}},
      {"UneCont, year first", "TObjNFSeImport_UneCont", "unecont", "notas.xml",
       "<DataEmissaoNFe>2024-03-06T09:00:00</DataEmissaoNFe>", "901", "DataEmissaoNFe",
       {{"2024-03-07T08:00:00", "20240307"}, {"07/03/2024", nullptr}, {"", nullptr}}},
      {"Tecnos, year first", "TObjNFSEImport_Tecnos", "tecnos", "emitida.xml",
       "<ennf_dataemis>2024-03-05T09:00:00</ennf_dataemis>", "61", "ennf_dataemis",
       {{"2024-03-07", "20240307"}, {"07/03/2024", nullptr}, {"2024-13-01", nullptr}, {"", nullptr}}},
      {"AgiliBlue, year first", "TObjNFSeImport_AgiliBLUE", "agiliblue", "notas.xml",
       "<DataEmissao>2024-03-01T10:00:00</DataEmissao>", "1", "DataEmissao",
       {{"2024-03-08T10:00:00", "20240308"}, {"08/03/2024", nullptr}, {"", nullptr}}},
      {"SIGP, year first", "TObjNFSeImport_SIGP", "sigp", "emitida.xml", "<dataEmissao>2024-03-10T14:00:00</dataEmissao>",
       "77", "dataEmissao", {{"2024-03-11", "20240311"}, {"11/03/2024", nullptr}, {"", nullptr}}},
      {"SIGISS Cecam, day first with or without a time, or year first", "TObjNFSeImport_Cecam", "cecam", "notas.xml",
       "<Emissao>5/3/2024 10:00</Emissao>", "7", "Emissao",
       {{"6/3/2024 10:00", "20240306"}, {"06/03/2024", "20240306"}, {"2024-03-06", "20240306"}, {"06.03.2024", nullptr},
        {"2024-02-30", nullptr}, {"", nullptr}}},
      {"Giap, both forms", "TObjNFSeImport_NFSeGiap", "nfsegiap", "emitida.xml", "<dataEmissao>05/03/2024</dataEmissao>",
       "20", "dataEmissao",
       {{"06/03/2024", "20240306"}, {"2024-03-06", "20240306"}, {"06.03.2024", nullptr}, {"", nullptr}}},
  };
  const auto wPasta = PastaDoProcesso() / "formas-escritas-datas";
  std::filesystem::create_directories(wPasta);
  int wArquivo = 0;
  for (const TFamiliaData& f : wFamilias) {
    const std::string wFixture = LeFixture(f.Pasta, f.Arquivo);
    TLeituraNFSe wBase;
    LeNFSe(wBase, f.Classe, {ArquivoNFSe(f.Pasta, f.Arquivo)}, cCNPJEmpresaNFSe, f.Ajusta);
    const std::string wNota = f.Nota;
    ASSERT_NE(Primeira(wBase, wNota), nullptr) << f.Nome;
    // The note's records (one per item or activity in some layouts) and the file's other notes.
    int wDaNota = 0;
    for (int i = 0; i < wBase.Notas.Count(); ++i) wDaNota += SemZeros(wBase.Notas.Item(i).wNrDocInicial) == wNota;
    const int wOutras = wBase.Notas.Count() - wDaNota;
    for (const auto& [wTexto, wData] : f.Casos) {
      SCOPED_TRACE(std::string(f.Nome) + ": \"" + wTexto + "\"");
      const std::string wNome = (wPasta / (std::to_string(++wArquivo) + "-" + f.Arquivo)).string();
      std::ofstream(wNome, std::ios::binary) << TrocaElemento(wFixture, f.Elemento, wTexto);
      TLeituraNFSe r;
      LeNFSe(r, f.Classe, {wNome}, cCNPJEmpresaNFSe, f.Ajusta);
      const TNF_SERV* n = Primeira(r, wNota);
      if (wData) {
        ASSERT_NE(n, nullptr) << (r.Incons.empty() ? "" : r.Incons[0]);
        EXPECT_EQ(n->wDtEmissao, wData);
        EXPECT_EQ(r.Notas.Count(), wOutras + wDaNota);
        continue;
      }
      EXPECT_EQ(n, nullptr) << "dated " << (n ? n->wDtEmissao : "");
      EXPECT_EQ(r.Notas.Count(), wOutras);  // the file's other notes are read
      bool wNomeado = false;
      for (const std::string& m : r.Incons)
        if (m.find("campo " + std::string(f.Campo)) != std::string::npos && m.find("nota " + wNota) != std::string::npos)
          wNomeado = true;
      EXPECT_TRUE(wNomeado) << testing::PrintToString(r.Incons);
      EXPECT_FALSE(r.Parser->FRecusasIncons.empty());
    }
  }
}

// A note whose items add up into its records, met again (the same file twice in one run): it is
// read afresh, its values those of one reading, never the two readings summed.
TEST(FormasEscritasNFSe, ANoteMetAgainIsReadAfreshNotSummedOntoTheFirstReading) {
  struct TFamiliaRepetida {
    const char* Nome;
    const char* Classe;
    const char* Pasta;
    const char* Arquivo;
    std::function<void(TObjNFSeImport&)> Ajusta = {};
  };
  const std::vector<TFamiliaRepetida> wFamilias = {
      {"DSF web service, items of a note", "TObjNFSeImport_DSFNET", "dsf", "leiaute-a.xml",
       [](TObjNFSeImport& p) {
         dynamic_cast<TObjNFSeImport_DSFNET&>(p).InscricaoMunicipal = "123456";
         p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "123456", 0);
       }},
      {"Infisc, items of a service code", "TObjNFSEImport_Infisc", "infisc", "emitida.xml",
       [](TObjNFSeImport& p) { p.FUFEmpresa = "RS"; }},
      {"Florianópolis, items of an activity", "TObjNFSeImport_ISSFloripa", "florianopolis", "ns.xml"},
      {"EddyData, items of a note", "TObjNFSeImport_EddyData", "eddydata", "notas.xml"},
  };
  const auto wPasta = PastaDoProcesso() / "formas-escritas-repetidas";
  std::filesystem::create_directories(wPasta);
  for (const TFamiliaRepetida& f : wFamilias) {
    SCOPED_TRACE(f.Nome);
    const std::string wCopia = (wPasta / (std::string("copia-") + f.Arquivo)).string();
    std::filesystem::copy_file(ArquivoNFSe(f.Pasta, f.Arquivo), wCopia, std::filesystem::copy_options::overwrite_existing);
    TLeituraNFSe wUma, wDuas;
    LeNFSe(wUma, f.Classe, {ArquivoNFSe(f.Pasta, f.Arquivo)}, cCNPJEmpresaNFSe, f.Ajusta);
    LeNFSe(wDuas, f.Classe, {ArquivoNFSe(f.Pasta, f.Arquivo), wCopia}, cCNPJEmpresaNFSe, f.Ajusta);
    ASSERT_GT(wUma.Notas.Count(), 0) << (wUma.Incons.empty() ? "" : wUma.Incons[0]);
    ASSERT_EQ(wDuas.Notas.Count(), wUma.Notas.Count());
    for (int i = 0; i < wUma.Notas.Count(); ++i) {
      const TNF_SERV& a = wUma.Notas.Item(i);
      const TNF_SERV& b = wDuas.Notas.Item(i);
      EXPECT_EQ(wDuas.Notas.Chave(i), wUma.Notas.Chave(i));
      for (Currency TNF_SERV::*m : {&TNF_SERV::wVlrContabil, &TNF_SERV::wBaseISSQN, &TNF_SERV::wValorISSQN,
                                    &TNF_SERV::wVlrOutras, &TNF_SERV::wVlrIsentas, &TNF_SERV::wReducISSQN,
                                    &TNF_SERV::wValorIRRF, &TNF_SERV::wVlrINSS, &TNF_SERV::wVlrISSRet})
        EXPECT_EQ(b.*m, a.*m) << "note " << a.wNrDocInicial << " (" << wUma.Notas.Chave(i) << ")";
    }
  }
}

}  // namespace FormasEscritasNFSeTest_
}  // namespace escrita::teste
