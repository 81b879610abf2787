// The CT-e files the document-capture service left in a company's folder, imported by the service's
// run as the host screen drives it (CT-e, the import step only): each file's service id (its name)
// reaches the importer, so the plan of inconsistency actions refuses a document of a side without
// its origin or destination city; a file without id is not checked. Two runs over the same folder,
// another company with its own plan; ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/nfe/uImportacaoNFeCTePulvoFreeDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace XMLImportCTeCapturaTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cTransp = "12345678000438";   // a carrier
const char* const cCliente = "98765432000279";  // a customer

std::string ChaveCTe(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "57001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

std::string Parte(const char* prTag, const char* prEnd, const std::string& prDoc) {
  return std::string("<") + prTag + "><CNPJ>" + prDoc + "</CNPJ><IE>123</IE><xNome>Parte " + prDoc + "</xNome><" +
         prEnd + "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>"
         "<xMun>São Paulo</xMun><UF>SP</UF></" + prEnd + "></" + prTag + ">";
}

// A CT-e of prEmit to prDest taken by the recipient; the origin and destination cities as given
// ("" leaves the element out).
std::string Documento(const std::string& prEmit, const std::string& prDest, int prNumero, const std::string& prCFOP,
                      const std::string& prMunIni, const std::string& prMunFim) {
  const std::string k = ChaveCTe(prEmit, prNumero);
  auto Cidade = [](const char* t, const std::string& v) {
    return v.empty() ? std::string() : std::string("<") + t + ">" + v + "</" + t + ">";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe>"
         "<infCte Id=\"CTe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><CFOP>" + prCFOP + "</CFOP><natOp>Frete</natOp>"
         "<mod>57</mod><serie>1</serie><nCT>" + std::to_string(prNumero) + "</nCT><dhEmi>2024-03-05T10:00:00-03:00"
         "</dhEmi><tpCTe>0</tpCTe>" + Cidade("cMunIni", prMunIni) + "<xMunIni>São Paulo</xMunIni><UFIni>SP</UFIni>" +
         Cidade("cMunFim", prMunFim) + "<xMunFim>Campinas</xMunFim><UFFim>SP</UFFim><toma3><toma>3</toma></toma3></ide>" +
         Parte("emit", "enderEmit", prEmit) + Parte("rem", "enderReme", cTransp) + Parte("dest", "enderDest", prDest) +
         "<vPrest><vTPrest>150.00</vTPrest><vRec>150.00</vRec></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>150.00"
         "</vBC><pICMS>12.00</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCarga><vCarga>1000.00"
         "</vCarga></infCarga></infCTeNorm></infCte></CTe><protCTe><infProt><chCTe>" + k + "</chCTe><dhRecbto>"
         "2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protCTe></cteProc>";
}

class CTeCaptura : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  fs::path FPasta;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(s)) {
      std::string t;
      for (size_t i = 0; i < l.size(); ++i) t += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
      r.push_back(t);
    }
    return r;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(true);
    FPasta = fs::temp_directory_path() / ("cte_captura_" + std::to_string(::getpid()));
    fs::remove_all(FPasta);
    ::setenv("ESCRITA_PULVO_PASTA", FPasta.c_str(), 1);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3509502, 'Campinas', 26, 3509502)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (57, 'CTE')");
    for (const auto& [wCod, wCNPJ] : {std::pair<int, const char*>{1, cEmpresa}, {2, cOutra}}) {
      const std::string c = std::to_string(wCod);
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED, "
          "BDCODPLANOINCONS) VALUES (" + c + ", 'Empresa " + c + "', '" + wCNPJ + "', 3550308, 26, 1, " + c + ")");
      // Each company's plan: the freight modes the unattended run needs; the city checks off.
      SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDCODMODFRETEENT, BDCODMODFRETESAI, "
          "BDCTESEMCIDENT, BDCTESEMCIDSAI) VALUES (" + c + ", 'Plano " + c + "', '0', '0', 'FALSE', 'FALSE')");
    }
  }
  void TearDown() override {
    FInstala.reset();
    fs::remove_all(FPasta);
    ::unsetenv("ESCRITA_PULVO_PASTA");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Arquivo(int prEmp, const std::string& prNome, const std::string& prXML) {
    const fs::path p = fs::path(TImportacaoNFeCTePulvoFreeMGR::PastaXML(prEmp, tdCTe)) / prNome;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << prXML;
  }

  // The service's run of the company over its CT-e folder, import step only: the report's details.
  std::vector<std::string> Roda(int prEmp) {
    TPackagesUtil::RemoveTodasTelas();
    auto* wEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    wEmpresas->SetMultiplaSelecao(true);
    wEmpresas->SetSelecionados({prEmp});
    std::vector<std::string> wProcessos(TImportacaoNFeCTePulvoFreeMGR::cQtdProcessos, "False");
    wProcessos[5] = "True";
    std::unique_ptr<TImportacaoNFeCTePulvoFreeMGR> m(TImportacaoNFeCTePulvoFreeMGR::CreateMgr(FDono.get()));
    m->SetEditCodEmp(wEmpresas);
    m->SetModelos({"1"});
    m->SetProcessos(wProcessos);
    m->Execute();
    std::vector<std::string> r;
    for (const TItemInconsistencia& i : m->GetInconsistencias()->Itens()) r.push_back(i.FTitulo + " | " + i.FMensagem);
    TPackagesUtil::RemoveTodasTelas();
    return r;
  }
  static bool Tem(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
    for (const auto& l : prLinhas)
      if (l.find(prTrecho) != std::string::npos) return true;
    return false;
  }
};

TEST(CTeCapturaArquivo, TheServicesIdComesFromTheFilesName) {
  const struct {
    const char* Nome;
    int Id;
  } cCasos[] = {
      {"4711.xml", 4711},
      {"/pasta/4711_CTe35240311222333000181570010000000011123456780.xml", 4711},
      {"12-cte.xml", 12},
      {"35240311222333000181570010000000011123456780.xml", 0},  // an access key is no id
      {"cte_4711.xml", 0},
      {"4711a.xml", 0},
      {"0.xml", 0},
      {"1234567890_cte.xml", 0},
  };
  for (const auto& c : cCasos) EXPECT_EQ(TImportacaoNFeCTePulvoFreeMGR::IDPulvoArquivo(c.Nome), c.Id) << c.Nome;
}

// Per case: the plan's checks, the document's side and cities, whether its file names an id, and
// whether it is stored.
TEST_F(CTeCaptura, ThePlanRefusesADocumentOfTheServiceWithoutItsCitiesOnlyForItsSide) {
  const struct {
    const char* Caso;
    const char* Ent;  // BDCTESEMCIDENT
    const char* Sai;  // BDCTESEMCIDSAI
    bool Saida;       // issued by the company
    const char* MunIni;
    const char* MunFim;
    bool ComId;
    bool Gravado;
  } cCasos[] = {
      {"exit without destination, exits checked", "FALSE", "TRUE", true, "3550308", "", true, false},
      {"exit with destination 0, exits checked", "FALSE", "TRUE", true, "3550308", "0", true, false},
      {"exit without destination, entries checked", "TRUE", "FALSE", true, "3550308", "", true, true},
      {"entry without origin, entries checked", "TRUE", "FALSE", false, "", "3509502", true, false},
      {"entry without origin, exits checked", "FALSE", "TRUE", false, "", "3509502", true, true},
      {"entry with both cities, both checked", "TRUE", "TRUE", false, "3550308", "3509502", true, true},
      {"exit without cities, no check", "FALSE", "FALSE", true, "", "", true, true},
      {"exit without destination in a file without id", "TRUE", "TRUE", true, "3550308", "", false, true},
  };
  int wNumero = 100;
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Caso);
    ++wNumero;
    fs::remove_all(FPasta);
    SQL(std::string("UPDATE OKA_BASE_TACOESINCONS SET BDCTESEMCIDENT = '") + c.Ent + "', BDCTESEMCIDSAI = '" + c.Sai +
        "' WHERE BDCODPLANOINCONS = 1");
    const std::string wEmit = c.Saida ? cEmpresa : cTransp;
    const std::string wDest = c.Saida ? cCliente : cEmpresa;
    const std::string wId = std::to_string(5000 + wNumero);
    Arquivo(1, c.ComId ? wId + "_cte.xml" : "cte.xml",
            Documento(wEmit, wDest, wNumero, c.Saida ? "5353" : "6353", c.MunIni, c.MunFim));
    const std::string wTabela = c.Saida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT";
    const std::string wContagem = "select count(*) from " + wTabela + " where BDCODEMP = 1 and BDNUMDOCINI = " +
                                  std::to_string(wNumero);
    const std::string wRecusa =
        "Documento " + std::to_string(wNumero) + " sem cidade origem ou destino informado nos dados D100.";
    // The same folder twice: a refused document stays refused, an accepted one is stored once.
    for (int wRun = 1; wRun <= 2; ++wRun) {
      const std::vector<std::string> r = Roda(1);
      EXPECT_EQ(Tem(r, wRecusa), !c.Gravado) << wRun;
      EXPECT_EQ(Linhas(wContagem), (std::vector<std::string>{c.Gravado ? "1" : "0"})) << wRun;
      if (c.Gravado && wRun == 2) { EXPECT_TRUE(Tem(r, "já está lançado na empresa 1")) << wRun; }
      ConfereLivros();
    }
  }
  // Nothing of the refused documents was left staged.
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TMOVSAI_TEMP"), (std::vector<std::string>{"0"}));

  // Another company's plan checks nothing: its exit without cities is stored, while company 1's
  // plan (both checked) still refuses its own.
  SQL("UPDATE OKA_BASE_TACOESINCONS SET BDCTESEMCIDENT = 'TRUE', BDCTESEMCIDSAI = 'TRUE' WHERE BDCODPLANOINCONS = 1");
  fs::remove_all(FPasta);
  Arquivo(2, "6001_cte.xml", Documento(cOutra, cCliente, 300, "5353", "", ""));
  Arquivo(1, "6002_cte.xml", Documento(cEmpresa, cCliente, 301, "5353", "", ""));
  EXPECT_FALSE(Tem(Roda(2), "sem cidade origem ou destino"));
  EXPECT_TRUE(Tem(Roda(1), "Documento 301 sem cidade origem ou destino informado nos dados D100."));
  EXPECT_EQ(Linhas("select BDCODEMP, BDNUMDOCINI from OKA_EMP_TMOVSAI where BDNUMDOCINI in (300, 301)"),
            (std::vector<std::string>{"2|300"}));
  ConfereLivros();
}

}  // namespace XMLImportCTeCapturaTest_
