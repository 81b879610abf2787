// The PIS/COFINS adjustments (M220/M620) of returns of sales received with credit, as the host runs
// a SPED file import: the customers' return notes come as C100/C170 entries of the file, read
// through the importer and confirmed through the review (attended, by the front end without a
// screen, and by the scheduler). Each adjustment must be stored once under its own server key with
// one link naming it and its own entry, the same rows the NF-e run stores for the same notes; a
// second run of the file adds only its new note, another company keeps its own. Ledger and orphan
// checks after each confirmed run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ImportacaoSpedAjustesM220620Test_ {

// A register line of bar-separated fields.
constexpr auto& LinhaSpedM220 = teste::LinhaSpedTeste;

const char* const cClienteSpedM220 = "12345678000438";
const char* const cOutroClienteSpedM220 = "98765432000198";

// The companies: 1 imports the notes by NF-e files, 2 to 5 by SPED files.
struct TEmpresaSpedM220 {
  int Codigo;
  const char* CNPJ;
};
const TEmpresaSpedM220 cEmpresasSpedM220[] = {{1, "11222333000181"}, {2, "44555666000262"},
                                               {3, "77888999000343"}, {4, "33444555000424"},
                                               {5, "55666777000505"}};

// A note of the run: participant code of the file (C1 or C2), its CNPJ, number and lines.
struct TNotaSpedM220 {
  const char* Participante;
  const char* CNPJ;
  int Numero;
  std::vector<teste::TLinhaM220> Linhas;
};

std::string CampoSpedM220(const std::string& prValor) {
  std::string s = prValor;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// The entry's own CFOP of a line of the customer's note (5202 → 1202).
std::string CFOPEntradaSpedM220(const std::string& prCFOP) { return "1" + prCFOP.substr(1); }

// The notes as a company's SPED file of March 2024: the customers, the items and one C100 entry
// per note (third party's issue, entry on 05/03/2024) with a C170 per line carrying its PIS/COFINS.
// An EFD Contribuições file has its own opening and names the establishment of its documents.
std::vector<std::string> ArquivoSpedM220(const char* prCNPJ, const std::vector<TNotaSpedM220>& prNotas,
                                         bool prContribuicoes = false) {
  std::vector<std::string> l = {prContribuicoes ? "|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + std::string(prCNPJ) +
                                                      "|SP|3550308||00|1|"
                                                : "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + std::string(prCNPJ) +
                                                      "||SP|123|3550308||A|1|",
                                "|0001|0|"};
  if (prContribuicoes) l.push_back("|0140||EMPRESA TESTE|" + std::string(prCNPJ) + "|SP||3550308|||");
  for (const char* c : {cClienteSpedM220, cOutroClienteSpedM220})
    l.push_back(LinhaSpedM220({"0150", c == cClienteSpedM220 ? "C1" : "C2", std::string("Parte ") + c, "1058", c, "",
                               "123", "3550308", "", "Rua A", "1", "", "Centro"}));
  l.push_back("|0190|UN|UNIDADE|");
  for (const char* p : {"A1", "B2", "C3"})
    l.push_back(LinhaSpedM220({"0200", p, std::string("Produto ") + p, "", "", "UN", "00", "61091000", "", "", "", "",
                               ""}));
  l.push_back("|0990|10|");
  l.push_back("|C001|0|");
  if (prContribuicoes) l.push_back("|C010|" + std::string(prCNPJ) + "|2|");
  for (const TNotaSpedM220& n : prNotas) {
    double wTotal = 0;
    for (const auto& i : n.Linhas) wTotal += std::stod(i.Valor);
    char t[32];
    snprintf(t, sizeof t, "%.2f", wTotal);
    const std::string wTotalTexto = CampoSpedM220(t);
    l.push_back(LinhaSpedM220({"C100", "0", "1", n.Participante, "55", "00", "1", std::to_string(n.Numero),
                               teste::ChaveM220(n.CNPJ, n.Numero), "05032024", "05032024", wTotalTexto, "0", "0", "0",
                               wTotalTexto, "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    int k = 0;
    for (const auto& i : n.Linhas) {
      std::vector<std::string> f(38);
      f[0] = "C170";
      f[1] = std::to_string(++k);
      f[2] = i.Codigo;
      f[3] = std::string("Produto ") + i.Codigo;
      f[4] = "1";
      f[5] = "UN";
      f[6] = CampoSpedM220(i.Valor);
      f[7] = f[8] = "0";
      f[9] = "000";
      f[10] = CFOPEntradaSpedM220(i.CFOP);
      f[12] = f[13] = f[14] = "0";
      f[24] = f[30] = i.CST;
      f[25] = f[31] = CampoSpedM220(i.Valor);
      f[26] = CampoSpedM220(i.AliqPIS);
      f[29] = CampoSpedM220(i.PIS);
      f[32] = CampoSpedM220(i.AliqCOF);
      f[35] = CampoSpedM220(i.COF);
      l.push_back(LinhaSpedM220(f));
    }
    l.push_back(LinhaSpedM220({"C190", "000", CFOPEntradaSpedM220(n.Linhas.front().CFOP), "0", wTotalTexto, "0", "0",
                               "0", "0", "0", "0", ""}));
  }
  l.push_back("|C990|2|");
  l.push_back("|9999|20|");
  return l;
}

class ImportacaoSpedAjustesM220620 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::vector<std::string> FRetidas;
  teste::TArquivosSpedTeste FArquivos{"sped-m220"};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const TEmpresaSpedM220& e : cEmpresasSpedM220) {
      const std::string c = std::to_string(e.Codigo);
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" + c +
          ", 'Empresa " + c + "', '" + e.CNPJ + "', 3550308, 26, 1)");
      // Product lines of entries launched (the SPED run writes C170 lines as product lines only then).
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" + c +
          ", 202401, 'TRUE', 'TRUE')");
    }
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1202000, '1202', 'TRUE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1102000, '1102', 'FALSE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
  }

  // The company's EFD Contribuições configuration from January 2024: non-cumulative incidence and
  // credit on returns when prCredito.
  void ConfiguraPisCofins(int prEmp, bool prCredito) {
    SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCREDITODEV) VALUES (" +
        std::to_string(prEmp) + ", " + std::to_string(prEmp) + ", 202401, 1, " + (prCredito ? "TRUE" : "FALSE") + ")");
  }

  std::string Grava(const std::vector<std::string>& prLinhas, const char* prExtensao) {
    return FArquivos.Grava(prLinhas, prExtensao);
  }

  // The notes as NF-e files of company 1, one unattended facade run confirmed by its review.
  void ImportaNFe(const std::vector<TNotaSpedM220>& prNotas) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = 1;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const TNotaSpedM220& n : prNotas) {
      double wTotal = 0;
      for (const auto& i : n.Linhas) wTotal += std::stod(i.Valor);
      char t[32];
      snprintf(t, sizeof t, "%.2f", wTotal);
      f->FDiretorioArquivos.push_back(
          {Grava({teste::NotaM220(n.CNPJ, cEmpresasSpedM220[0].CNPJ, n.Numero, n.Linhas, t)}, ".xml"), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
  }

  // The notes as the company's SPED file, run as its host runs it. Attended: the keys checked
  // first, then the file, whose review confirms without a screen. Headless: the front end without a
  // screen (keys, file and review in one call). Scheduler: the run completes its own session and the
  // review utility it hands confirms it afterwards.
  enum class TModoSpedM220 { Assistida, Contribuicoes, SemTela, Agendador };
  void ImportaSped(const TEmpresaSpedM220& prEmpresa, const std::vector<TNotaSpedM220>& prNotas,
                   TModoSpedM220 prModo) {
    const bool wContribuicoes = prModo == TModoSpedM220::Contribuicoes;
    const std::string wArquivo = Grava(ArquivoSpedM220(prEmpresa.CNPJ, prNotas, wContribuicoes), ".txt");
    if (prModo == TModoSpedM220::SemTela) {
      TImportacaoSpedSemTela wRun(prEmpresa.Codigo, wArquivo);
      const TResultadoSpedSemTela r = wRun.Executa();
      EXPECT_FALSE(r.FCancelada);
      for (const auto& l : r.FRetidas) FRetidas.push_back(l);
      return;
    }
    if (prModo == TModoSpedM220::Assistida || wContribuicoes) {
      teste::ImportaSpedAssistida(FDono.get(), prEmpresa.Codigo, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                  wArquivo, FRetidas, wContribuicoes);
      return;
    }
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa.Codigo, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        wArquivo, FCaixas);
    // The scheduler's task imports both movements.
    w->SetSpedTrovoTipoMov("Ambos");
    EXPECT_TRUE(teste::ConfirmaSpedAgendada(*w, prEmpresa.Codigo, FRetidas));
  }

  std::vector<std::string> Linhas(const std::string& prSelect) { return teste::LinhasRegistros(Con(), prSelect); }

  // The ledger and orphan checks, and those of the adjustments: every link names a stored entry of
  // its company and a stored adjustment, every adjustment has exactly one link, the linked entry
  // carries the adjustment's document number, and nothing of them is left staged.
  void ConfereLivros() {
    teste::ConfereLivrosRegistros(Con());
    EXPECT_EQ(Linhas("select v.BDCODEMP, v.BDCHAVE from TOL_OKA_EMP_TAJUENTAPUPCM220620 v where not exists (select 1 "
                     "from OKA_EMP_TMOVENT e where e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE)"),
              std::vector<std::string>{});
    EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDCHAVE from OKA_EMP_TAJUAPUPCM220620 a where (select count(*) from "
                     "TOL_OKA_EMP_TAJUENTAPUPCM220620 v where v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE) "
                     "<> 1"),
              std::vector<std::string>{});
    EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDCHAVE from OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 "
                     "v on v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE join OKA_EMP_TMOVENT e on "
                     "e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE where trim(e.BDNUMDOCINI) <> trim(a.BDNUMERODOC)"),
              std::vector<std::string>{});
  }

  // The stored adjustments of the company through their links to their entries, the company's code
  // left out of the description: entry number|participant|adjustment code|social-contribution
  // code|reference|PIS rate|COFINS rate|type|document|date|PIS|COFINS|origin|description|link
  // reference.
  std::vector<std::string> Ajustes(int prEmp) {
    return Linhas("select e.BDNUMDOCINI, t.BDNOMETER, a.BDCODAJUEFDC, a.BDCODCSOCIAL, a.BDREFERENCIA, a.BDALIQPIS, "
                  "a.BDALIQCOFINS, a.BDTIPOAJUSTE, a.BDNUMERODOC, a.BDDATAREF, a.BDVLRAJUPIS, a.BDVLRAJUCOFINS, "
                  "a.BDCODTIPO, replace(a.BDDESCRICAO, 'Empresa ' || a.BDCODEMP || ' ', 'Empresa '), v.BDREFERENCIA "
                  "from OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 v on v.BDCODEMP = a.BDCODEMP "
                  "and v.BDCHAVEM220620 = a.BDCHAVE join OKA_EMP_TMOVENT e on e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = "
                  "v.BDCHAVE left join TTERCEIRO t on t.BDCODTER = e.BDCODTER where a.BDCODEMP = " +
                  std::to_string(prEmp));
  }
  int Conta(const std::string& prSelect) { return Con().ValorSQL(prSelect).AsInteger(); }
};

std::string DescricaoSpedM220(int prNumero, const std::string& prCliente) {
  return "Empresa - ajuste referente nota de devolução NF-e " + std::to_string(prNumero) + " série 1 - Parte " +
         prCliente;
}

// Two customers' returns of one number and a purchase, then a second file with a new return.
std::vector<TNotaSpedM220> NotasSpedM220(bool prSegunda) {
  const std::vector<teste::TLinhaM220> wCompra = {{"A1", "5102", "100.00", "50", "1.65", "1.65", "7.60", "7.60"}};
  std::vector<TNotaSpedM220> n = {{"C1", cClienteSpedM220, 700, teste::cDevolucaoM220},
                                  {"C2", cOutroClienteSpedM220, 700, {teste::cDevolucaoM220[0]}},
                                  {"C1", cClienteSpedM220, 710, wCompra}};
  if (prSegunda) n.push_back({"C1", cClienteSpedM220, 701, {teste::cDevolucaoM220[1]}});
  return n;
}

}  // namespace ImportacaoSpedAjustesM220620Test_

using namespace ImportacaoSpedAjustesM220620Test_;

// The same notes by NF-e files into company 1 and by SPED files into companies 2 (attended), 3
// (headless), 4 (scheduler) and 5 (an EFD Contribuições file, attended): every company stores the
// same adjustments — each return's lines of rate 1.65 added into one of code 8, its line of 0.65
// one of code 7, the two entries of number 700 each their own, the purchase none — each under its
// own key with one link to its own entry. The second file (the first file's notes and a new return)
// adds only the new return's adjustment.
TEST_F(ImportacaoSpedAjustesM220620, ReturnsByASpedFileGetTheAdjustmentsOfTheNFeRun) {
  for (const TEmpresaSpedM220& e : cEmpresasSpedM220) ConfiguraPisCofins(e.Codigo, true);
  const std::string c1 = std::string("Parte ") + cClienteSpedM220, c2 = std::string("Parte ") + cOutroClienteSpedM220;
  const std::vector<std::string> wPrimeira = {
      "700|" + c1 + "|6|7|202403|0,65|3|0|700|05/03/2024|0,33|1,5|142|" + DescricaoSpedM220(700, cClienteSpedM220) +
          "|202403",
      "700|" + c1 + "|6|8|202403|1,65|7,6|0|700|05/03/2024|4,95|22,8|142|" + DescricaoSpedM220(700, cClienteSpedM220) +
          "|202403",
      "700|" + c2 + "|6|8|202403|1,65|7,6|0|700|05/03/2024|1,65|7,6|142|" +
          DescricaoSpedM220(700, cOutroClienteSpedM220) + "|202403"};
  std::vector<std::string> wSegunda = wPrimeira;
  wSegunda.push_back("701|" + c1 + "|6|8|202403|1,65|7,6|0|701|05/03/2024|3,3|15,2|142|" +
                     DescricaoSpedM220(701, cClienteSpedM220) + "|202403");
  struct TCasoSpedM220 {
    const TEmpresaSpedM220& Empresa;
    TModoSpedM220 Modo;
    bool Segunda;  // the second file too
  };
  const std::vector<TCasoSpedM220> cCasos = {{cEmpresasSpedM220[1], TModoSpedM220::Assistida, true},
                                             {cEmpresasSpedM220[2], TModoSpedM220::SemTela, true},
                                             {cEmpresasSpedM220[3], TModoSpedM220::Agendador, false},
                                             {cEmpresasSpedM220[4], TModoSpedM220::Contribuicoes, true}};
  for (bool wSegundaVez : {false, true}) {
    ImportaNFe(NotasSpedM220(wSegundaVez));
    ConfereLivros();
    EXPECT_EQ(Ajustes(1), wSegundaVez ? wSegunda : wPrimeira);
    for (const TCasoSpedM220& c : cCasos) {
      if (wSegundaVez && !c.Segunda) continue;
      const int e = c.Empresa.Codigo;
      ImportaSped(c.Empresa, NotasSpedM220(wSegundaVez), c.Modo);
      ConfereLivros();
      EXPECT_EQ(Ajustes(e), Ajustes(1)) << e << (wSegundaVez ? " second file" : " first file");
      EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(e)), wSegundaVez ? 4 : 3)
          << e;
    }
  }
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
}

// A company without credit on returns gets no adjustment by its SPED file, attended or headless,
// and its entries are stored as ever.
TEST_F(ImportacaoSpedAjustesM220620, ACompanyWithoutCreditOnReturnsGetsNone) {
  for (const TEmpresaSpedM220& e : cEmpresasSpedM220) ConfiguraPisCofins(e.Codigo, false);
  for (auto [e, wModo] : {std::pair{cEmpresasSpedM220[1], TModoSpedM220::Assistida},
                           std::pair{cEmpresasSpedM220[2], TModoSpedM220::SemTela}}) {
    ImportaSped(e, NotasSpedM220(false), wModo);
    ConfereLivros();
    EXPECT_TRUE(Ajustes(e.Codigo).empty()) << e.Codigo;
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(e.Codigo)), 3);
  }
  EXPECT_EQ(Conta("select count(*) from TOL_OKA_EMP_TAJUENTAPUPCM220620"), 0);
}
