#include "core/uClasses_YK.h"
#include "core/uDigitoVerificador.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/uConstsYK.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StringList.h"

namespace escrita {
namespace {

// Keys whose check digits were worked out by hand from the layout (weights 2..9 from position 43
// leftwards, remainder 0 or 1 gives 0).
constexpr std::string_view cChaveSP55 = "35240112345678000195550010000123451000000012";
constexpr std::string_view cChaveRS65 = "43231298765432000110650020000007771123456789";
constexpr std::string_view cChavePR57 = "41250211222333000181570000000043211876543212";
constexpr std::string_view cChaveSCAlfa = "42250612ABC34501DE35550010000000101000000101";  // alphanumeric CNPJ
constexpr std::string_view cChaveDF55 = "53200100000000000191559001234567891555555558";
constexpr std::string_view cChaveResto0 = "35240112345678000195550010000123451000000020";  // sum mod 11 = 0
constexpr std::string_view cChaveResto1 = "35240112345678000195550010000123451000000080";  // sum mod 11 = 1

std::string TrocaDigito(std::string_view prChave) {
  std::string w(prChave);
  w.back() = w.back() == '9' ? '0' : static_cast<char>(w.back() + 1);
  return w;
}

TEST(TChaveNFE, CheckDigit) {
  struct TCaso {
    std::string Chave;
    bool Valida;
    const char* Descricao;
  };
  const TCaso wCasos[] = {
      {std::string(cChaveSP55), true, "SP, NF-e"},
      {std::string(cChaveRS65), true, "RS, NFC-e"},
      {std::string(cChavePR57), true, "PR, CT-e"},
      {std::string(cChaveSCAlfa), true, "letters in the CNPJ count their code minus '0'"},
      {std::string(cChaveDF55), true, "DF, series 900"},
      {std::string(cChaveResto0), true, "remainder 0 gives 0"},
      {std::string(cChaveResto1), true, "remainder 1 gives 0"},
      {"35240112345678000195550010000123451000000021", false, "remainder 0 with digit 1"},
      {"35240112345678000195550010000123451000000081", false, "remainder 1 with digit 1"},
      {TrocaDigito(cChaveSP55), false, "wrong digit"},
      {TrocaDigito(cChaveSCAlfa), false, "wrong digit, alphanumeric"},
      {std::string(cChaveSP55.substr(0, 43)), false, "43 characters"},
      {std::string(cChaveSP55) + "0", false, "45 characters"},
      {std::string(44, '0'), false, "all zeros: zero sum"},
      {std::string(cChaveSP55.substr(0, 43)) + "A", false, "44th character is a letter"},
      {"", false, "empty"},
      {"35-2401-12.345.678/0001-95-55-001-000.012.345-100.000.001-2", true, "masked"},
      {"  35240112345678000195550010000123451000000012  ", true, "surrounding blanks"},
      {"3524 0112 3456 7800 0195 5500 1000 0123 4510 0000 0012", true, "groups of four"},
      {"352401123456780001955500100001234510000000é2", false, "accented letter inside"},
      {std::string(cChaveSP55.substr(0, 20)) + "\xE9" + std::string(cChaveSP55.substr(21)), false,
       "byte that is not UTF-8"},
      {std::string(5000, '7'), false, "long line"},
  };
  for (const TCaso& wCaso : wCasos) EXPECT_EQ(TChaveNFE::ValidarChaveNFE(wCaso.Chave), wCaso.Valida) << wCaso.Descricao;
}

TEST(TChaveNFE, Mask) {
  const std::string wMascarada = TChaveNFE::GetMask(cChaveSP55);
  EXPECT_EQ(wMascarada, "35-2401-12.345.678/0001-95-55-001-000.012.345-100.000.001-2");
  EXPECT_EQ(wMascarada.size(), 59u);
  EXPECT_EQ(TChaveNFE::GetMask(cChaveSCAlfa), "42-2506-12.ABC.345/01DE-35-55-001-000.000.010-100.000.010-1");
  // A key already masked comes back as it is; the mask's separators validate like the plain key.
  EXPECT_EQ(TChaveNFE::GetMask(wMascarada), wMascarada);
  EXPECT_TRUE(TChaveNFE::ValidarChaveNFE(wMascarada));
  // Nothing but blanks and punctuation: returned unchanged.
  EXPECT_EQ(TChaveNFE::GetMask(""), "");
  EXPECT_EQ(TChaveNFE::GetMask("  "), "  ");
  EXPECT_EQ(TChaveNFE::GetMask("-./"), "-./");
  // Short and long texts keep the mask's layout: blanks where characters are missing, extra
  // characters at the end.
  EXPECT_EQ(TChaveNFE::GetMask("123"), "12-3   -  .   .   /    -  -  -   -   .   .   -   .   .   - ");
  EXPECT_EQ(TChaveNFE::GetMask(std::string(cChaveSP55) + "1"), "35-2401-12.345.678/0001-95-55-001-000.012.345-100.000.001-21");
}

// Keys as files and screens give them: with blanks, separators and line breaks between the groups,
// letters of either case, accented letters (kept, a sign between the bytes of one dropped), texts
// short of the mask, beyond it and far beyond it (more than a key's usual length).
TEST(TChaveNFE, MaskOfKeysAsTheyCome) {
  struct TCaso {
    std::string Texto, Mascarada;
  };
  const std::string cMascaradaSP55 = "35-2401-12.345.678/0001-95-55-001-000.012.345-100.000.001-2";
  const std::string wSetes = "77-7777-77.777.777/7777-77-77-777-777.777.777-777.777.777-7";
  const std::string wLonga = std::string(cChaveSP55) + "-" + std::string(cChaveRS65) + "/" + std::string(cChavePR57);
  const std::vector<TCaso> wCasos = {
      {"35 2401 1234 5678 0001 9555 0010 0001 2345 1000 0000 12", cMascaradaSP55},
      {"\t35240112345678000195550010000123451000000012\r\n", cMascaradaSP55},
      {"42250612abc34501de35550010000000101000000101", "42-2506-12.abc.345/01de-35-55-001-000.000.010-100.000.010-1"},
      {"42.2506.12-AbC-345/01dE 35550010000000101000000101",
       "42-2506-12.AbC.345/01dE-35-55-001-000.000.010-100.000.010-1"},
      {"3524-01", "35-2401-  .   .   /    -  -  -   -   .   .   -   .   .   - "},
      {"  12  ", "12-    -  .   .   /    -  -  -   -   .   .   -   .   .   - "},
      {"35\xC3\xA7\xC3-\xA3" "40112345678", "35-\xC3\xA7\xC3\xA3" "40-11.234.567/8   -  -  -   -   .   .   -   .   .   - "},
      {std::string(cChaveSP55) + "/999.888", cMascaradaSP55 + "999888"},
      {wLonga, cMascaradaSP55 + std::string(cChaveRS65) + std::string(cChavePR57)},
      {wLonga + "." + wLonga, cMascaradaSP55 + std::string(cChaveRS65) + std::string(cChavePR57) +
                                    std::string(cChaveSP55) + std::string(cChaveRS65) + std::string(cChavePR57)},
      {std::string(127, '-') + "5", "5 -    -  .   .   /    -  -  -   -   .   .   -   .   .   - "},
      {std::string(128, '7'), wSetes + std::string(128 - 44, '7')},
      {std::string(129, '7'), wSetes + std::string(129 - 44, '7')},
      {std::string(200, '.'), std::string(200, '.')},
  };
  for (const TCaso& c : wCasos) EXPECT_EQ(TChaveNFE::GetMask(c.Texto), c.Mascarada) << c.Texto;
}

// A key of a CNPJ of letters and digits keeps them: stored, compared and written as 44 characters.
TEST(TChaveNFE, KeysOfAnAlphanumericCNPJKeepTheirLetters) {
  const std::string wChave = "35240312ABC34501DE35550010000043211123456783";
  ASSERT_TRUE(TChaveNFE::ValidarChaveNFE(wChave));
  EXPECT_EQ(TChaveNFE::SemSinais(TChaveNFE::GetMask(wChave)), wChave);
  EXPECT_EQ(TChaveNFE::SemSinais("3524 0312 abc3 4501 de35 5500 1000 0043 2111 2345 6783"), wChave);
  EXPECT_EQ(TChaveNFE::DoId("NFe" + wChave), wChave);
  EXPECT_EQ(TChaveNFE::DoId("CFe35240312345678000195590000000000011234567890"),
            "35240312345678000195590000000000011234567890");
  // A CNPJ of letters and digits is judged as the digits' one is.
  EXPECT_EQ(DigitoVerificadorErrado("CNPJ do emitente", "12.ABC.345/01DE-35"), "");
  EXPECT_EQ(DigitoVerificadorErrado("CNPJ do emitente", "12ABC34501DE36"),
            "CNPJ do emitente \"12ABC34501DE36\" com dígito verificador errado");
  EXPECT_EQ(DigitoVerificadorErrado("chave", wChave), "");
  std::string wErrada = wChave;
  wErrada.back() = '4';
  EXPECT_NE(DigitoVerificadorErrado("chave", wErrada), "");
}

TEST(TChaveNFE, StateCodes) {
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe("SP"), "35");
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe("RO"), "11");
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe("DF"), "53");
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe("sp"), "");
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe(" SP"), "");
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe("ZF"), "");
  EXPECT_EQ(TChaveNFE::GetCodificacaoUFNFe("EX"), "");
  // Every state of the state list except the free-trade zone has a two-digit code, all different.
  std::set<std::string> wCodigos;
  for (std::string_view wSigla : C_ESTADOS) {
    if (wSigla == "ZF") continue;
    const std::string wCodigo = TChaveNFE::GetCodificacaoUFNFe(wSigla);
    EXPECT_EQ(wCodigo.size(), 2u) << wSigla;
    wCodigos.insert(wCodigo);
  }
  EXPECT_EQ(wCodigos.size(), 27u);
}

TEST(TChaveNFE, SettersAndPrefix) {
  TChaveNFE wChave;
  EXPECT_EQ(wChave.GetTamanhoNumDoc(), 9);
  for (const std::string& wParte : {wChave.GetSiglaUF(), wChave.GetRefEmis(), wChave.GetCNPJ(), wChave.GetModelo(),
                                    wChave.GetSerie(), wChave.GetNumDoc()})
    EXPECT_EQ(wParte, "#");

  wChave.SetSiglaUF(" SP ");
  wChave.SetRefEmis("241");
  EXPECT_EQ(wChave.GetRefEmis(), "2401");
  wChave.SetRefEmis("2401");
  EXPECT_EQ(wChave.GetRefEmis(), "2401");
  wChave.SetRefEmis("24011");
  EXPECT_EQ(wChave.GetRefEmis(), "24011");
  wChave.SetRefEmis("2401");
  wChave.SetCNPJ(" 12345678000195 ");
  wChave.SetModelo("55");
  wChave.SetSerie(" A1 ");
  EXPECT_EQ(wChave.GetSerie(), "001");
  wChave.SetNumDoc("12345");
  EXPECT_EQ(wChave.GetNumDoc(), "000012345");
  EXPECT_EQ(wChave.GetPrefixoChaveNFe(), cChaveSP55.substr(0, 34));

  wChave.SetModelo("7");
  EXPECT_EQ(wChave.GetModelo(), "07");
  wChave.SetTamanhoNumDoc(6);
  wChave.SetNumDoc("42");
  EXPECT_EQ(wChave.GetNumDoc(), "000042");

  // Nothing is padded in the prefix: unknown parts make it shorter, and "#" goes in as it is.
  TChaveNFE wParcial;
  wParcial.SetSiglaUF("XX");
  wParcial.SetCNPJ("123");
  EXPECT_EQ(wParcial.GetPrefixoChaveNFe(), "#123###");  // no state code, "#", CNPJ, "#" x3

  wChave.InicializaVariaveis();
  EXPECT_EQ(wChave.GetSiglaUF(), "#");
  EXPECT_EQ(wChave.GetNumDoc(), "#");
}

TEST(TChaveNFE, CheckAgainstEntryData) {
  const std::string k(cChaveSP55);
  struct TCaso {
    std::string Chave, UF, Ref, CNPJ, Modelo, Serie, Num;
    std::string Mensagem;
  };
  const TCaso wCasos[] = {
      {k, "SP", "2401", "12345678000195", "55", "1", "12345", ""},
      {k, "SP", "2401", "12345678000195", "55", "001", "000012345", ""},
      {k, "SP", " 2401 ", "12345678000195", "55", "A1", "12345", ""},
      {TChaveNFE::GetMask(k), "SP", "2401", "12345678000195", "55", "1", "12345", ""},
      {std::string(cChaveSCAlfa), "SC", "2506", "12abc34501de35", "55", "1", "10", ""},
      // the first failing part wins, in the stated order
      {TrocaDigito(k), "RJ", "9999", "x", "1", "2", "3", "Chave NF-e inválida"},
      {k.substr(0, 43), "SP", "2401", "12345678000195", "55", "1", "12345", "Chave NF-e inválida"},
      {std::string(44, '0'), "SP", "2401", "12345678000195", "55", "1", "12345", "Chave NF-e inválida"},
      {k, "RJ", "9999", "x", "1", "2", "3", "Código da UF da chave NF-e inválido"},
      {k, "XX", "2401", "12345678000195", "55", "1", "12345", "Código da UF da chave NF-e inválido"},
      // an abbreviation outside the table agrees only with a key that begins "00"
      {"00240112345678000195550010000123451000000017", "XX", "2401", "12345678000195", "55", "1", "12345", ""},
      // an issuer with a CPF: the CPF, padded with zeros, fills the CNPJ slot
      {"35240100012345678909550010000123451000000015", "SP", "2401", "12345678909", "55", "1", "12345", ""},
      {k, "SP", "2402", "x", "1", "2", "3", "Data da chave NF-e inválida"},
      {k, "SP", "241", "12345678000195", "55", "1", "12345", "Data da chave NF-e inválida"},
      {k, "SP", "2401", "12345678000196", "1", "2", "3", "CNPJ da chave NF-e inválido"},
      {k, "SP", "2401", "12345678000195", "65", "2", "3", "Modelo da chave NF-e inválido"},
      {k, "SP", "2401", "12345678000195", "55", "2", "3", "Série da chave NF-e inválido"},
      {k, "SP", "2401", "12345678000195", "55", "1", "12346", "Documento da chave NF-e inválido"},
  };
  for (const TCaso& c : wCasos)
    EXPECT_EQ(TChaveNFE::IsChaveNFEValida(c.Chave, c.UF, c.Ref, c.CNPJ, c.Modelo, c.Serie, c.Num), c.Mensagem)
        << c.Chave << " " << c.UF;
}

std::unique_ptr<TDadosChavesNFEOutrasInfo> Dados(std::string_view prChaveNFE, int prCodEmp, int prChave) {
  auto w = std::make_unique<TDadosChavesNFEOutrasInfo>();
  w->SetChaveNFE(prChaveNFE);
  w->SetCodEmp(prCodEmp);
  w->SetChave(prChave);
  return w;
}

TEST(TDadosChavesNFEOutrasInfo, StartsEmpty) {
  TDadosChavesNFEOutrasInfo w;
  EXPECT_EQ(w.GetSessao() + w.GetCodEmp() + w.GetChave() + w.GetOrdem() + w.GetOrdemD160() + w.GetOrdemC110() +
                w.GetMovimento(),
            0);
  EXPECT_TRUE(w.GetChaveNFE().empty());
  EXPECT_TRUE(w.GetChaveCTE().empty());
}

// Counts the records alive, to show who frees them.
int gVivos = 0;
class TDadosContados : public TDadosChavesNFEOutrasInfo {
public:
  TDadosContados() { ++gVivos; }
  ~TDadosContados() override { --gVivos; }
};

TEST(TStringListChavesNFEOutrasInfo, AddsValidKeysOnceAndOwnsThem) {
  gVivos = 0;
  {
    TStringListChavesNFEOutrasInfo wLista;
    const std::string wMascarada = TChaveNFE::GetMask(cChaveSP55);

    auto wNovo = [](std::string_view prChave, int prEmp, int prLanc) {
      std::unique_ptr<TDadosChavesNFEOutrasInfo> w = std::make_unique<TDadosContados>();
      w->SetChaveNFE(prChave);
      w->SetCodEmp(prEmp);
      w->SetChave(prLanc);
      return w;
    };

    auto wPrimeiro = wNovo(wMascarada, 12, 340);
    TDadosChavesNFEOutrasInfo* wPtr = wPrimeiro.get();
    EXPECT_TRUE(wLista.AddDados(wPrimeiro));
    EXPECT_EQ(wPrimeiro, nullptr);  // the list took it
    ASSERT_EQ(wLista.Count(), 1);
    EXPECT_EQ(wLista[0], wMascarada + ".12.340");
    EXPECT_EQ(wLista.Dados(0), wPtr);

    // Same key, company and entry: refused, and the record stays with the caller.
    auto wRepetido = wNovo(wMascarada, 12, 340);
    EXPECT_FALSE(wLista.AddDados(wRepetido));
    ASSERT_NE(wRepetido, nullptr);
    EXPECT_EQ(gVivos, 2);
    wRepetido.reset();

    // Same key for another entry or company: a new item.
    EXPECT_TRUE(wLista.AddDados(wNovo(wMascarada, 12, 341)));
    EXPECT_TRUE(wLista.AddDados(wNovo(wMascarada, 13, 340)));
    EXPECT_TRUE(wLista.AddDados(wNovo(cChaveRS65, 12, 340)));

    // Invalid keys are refused; a record given up is freed.
    EXPECT_FALSE(wLista.AddDados(wNovo(TrocaDigito(cChaveSP55), 12, 1)));
    EXPECT_FALSE(wLista.AddDados(wNovo("", 12, 2)));
    EXPECT_FALSE(wLista.AddDados(wNovo(cChaveSP55.substr(0, 43), 12, 3)));
    std::unique_ptr<TDadosChavesNFEOutrasInfo> wNada;
    EXPECT_FALSE(wLista.AddDados(wNada));

    EXPECT_EQ(wLista.Count(), 4);
    EXPECT_EQ(gVivos, 4);
    // Sorted by its strings.
    for (int i = 1; i < wLista.Count(); ++i) EXPECT_LT(wLista[i - 1], wLista[i]);

    // Removing strings frees their records.
    TStringList wRemover;
    wRemover.Add(wMascarada + ".12.341");
    wRemover.Add("não está na lista");
    wLista.RemoverStrings(wRemover);
    EXPECT_EQ(wLista.Count(), 3);
    EXPECT_EQ(wLista.IndexOf(wMascarada + ".12.341"), -1);
    EXPECT_EQ(gVivos, 3);

    wLista.Clear();
    EXPECT_EQ(gVivos, 0);
    EXPECT_TRUE(wLista.AddDados(wNovo(cChaveDF55, 1, 1)));
  }
  EXPECT_EQ(gVivos, 0);  // freed with the list
}

TEST(TStringListChavesNFEOutrasInfo, ToIntegerArrayTakesWholeNumbers) {
  TStringListChavesNFEOutrasInfo wLista;
  EXPECT_TRUE(wLista.AddDados(Dados(cChaveSP55, 12, 340)));
  wLista.Add("42");
  wLista.Add("7");
  const std::vector<int> wEsperado{42, 7};
  EXPECT_EQ(wLista.ToIntegerArray(), wEsperado);
}

// Keys read from a document file, as an importer collects them: the good ones enter the list once,
// each malformed one becomes an inconsistency of the run, and nothing raises.
TEST(TStringListChavesNFEOutrasInfo, MalformedKeysFromAFileBecomeInconsistencies) {
  TStringList wArquivo;
  wArquivo.LoadFromFile(std::string(ESCRITA_FIXTURES_DIR) + "/core/chaves_nfe_referenciadas.txt");
  ASSERT_EQ(wArquivo.Count(), 12);

  TInconsistencias_KVT wInconsistencias(nullptr);
  TStringListChavesNFEOutrasInfo wLista;
  int wRepetidas = 0;
  for (int i = 0; i < wArquivo.Count(); ++i) {
    const std::string& wLinha = wArquivo[i];
    auto wDados = Dados(wLinha, 12, 340);
    bool wAceita = false;
    ASSERT_NO_THROW(wAceita = wLista.AddDados(wDados)) << i;
    if (wAceita) continue;
    ASSERT_NE(wDados, nullptr);  // refused: still the caller's, to report
    if (TChaveNFE::ValidarChaveNFE(wDados->GetChaveNFE())) {
      ++wRepetidas;
      continue;
    }
    wInconsistencias.Add_Atencao("Chave referenciada \"" + wDados->GetChaveNFE() + "\": Chave NF-e inválida", false, "",
                                 ciNenhum, nullptr, wDados->GetChaveNFE());
  }

  EXPECT_EQ(wLista.Count(), 2);
  EXPECT_EQ(wRepetidas, 1);
  EXPECT_EQ(wInconsistencias.Count(), 9);
  // The Windows-1252 letter was read as text, not as a broken byte sequence.
  bool wAcentuada = false;
  for (const TItemInconsistencia& wItem : wInconsistencias.Itens())
    wAcentuada = wAcentuada || wItem.FChaveDocumento.find("é") != std::string::npos;
  EXPECT_TRUE(wAcentuada);
}

}  // namespace
}  // namespace escrita

namespace escrita {
namespace {

TEST(ValoresCompartilhados, AnnexToRevenueBaseByItsFirstCharacter) {
  struct TCaso {
    const char* Anexo;
    const char* Retencao;
    const char* Municipio;
  };
  const TCaso wCasos[] = {{"1", "", ""},   {"2", "24", ""},   {"3", "11", "9"}, {"31", "11", "9"},
                          {"4", "14", "12"}, {"5", "17", "15"}, {"6", "27", "25"}, {"", "", ""}, {"7", "", ""}};
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Anexo);
    EXPECT_EQ(TConfSN::GetBaseRetencaoAnexoSN(c.Anexo), c.Retencao);
    EXPECT_EQ(TConfSN::GetBaseMunAnexoSN(c.Anexo), c.Municipio);
  }
  TConfSN w;
  EXPECT_EQ(w.CodAtividadeSN + w.CodNaturezaOperacao + w.CodBaseSN + w.CodAtividadeMunicipal + w.CodTipoImposto +
                w.CodCidade + w.CodImposto + w.OrdemATVM + w.OrdemCFOP,
            0);
  EXPECT_FALSE(w.Preponderante);
  TParametrosTelaFiltro wFiltro;
  EXPECT_TRUE(wFiltro.FUsaSelect);
}

}  // namespace
}  // namespace escrita
