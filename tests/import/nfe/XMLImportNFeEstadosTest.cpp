// The NF-e importer's participants by state: a foreign participant known only by its foreign id,
// the state a new participant is registered with, and the review's check of each item line's
// nature against the states of the company and the participant. Notes written by the test run
// through the facade and its unattended confirmation, twice and for another company; ledger and
// orphan checks after each confirmed scenario.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace XMLImportNFeEstadosTest_ {

const char* const cEmpresa = "11222333000181";     // company 1 (São Paulo)
const char* const cOutra = "44555666000262";       // company 2 (São Paulo)
const char* const cFornecedor = "12345678000195";  // a supplier

std::string Chave(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "3524" + std::string("03") + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

std::string Endereco(const char* prTag, const std::string& prCidade, const std::string& prUF,
                     const std::string& prPais = "<cPais>1058</cPais><xPais>BRASIL</xPais>") {
  return std::string("<") + prTag + "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro>" + prCidade + "<UF>" +
         prUF + "</UF>" + prPais + "</" + prTag + ">";
}
const std::string cSaoPaulo = "<cMun>3550308</cMun><xMun>São Paulo</xMun>";
const std::string cRio = "<cMun>3304557</cMun><xMun>Rio de Janeiro</xMun>";
const std::string cExterior = "<cMun>9999999</cMun><xMun>EXTERIOR</xMun>";
const std::string cEUA = "<cPais>249</cPais><xPais>ESTADOS UNIDOS</xPais>";

// A buyer abroad, known only by its foreign id.
std::string Estrangeiro(const std::string& prNome = "Acme Imports LLC") {
  return "<dest><idEstrangeiro>A99887766</idEstrangeiro><xNome>" + prNome + "</xNome>" +
         Endereco("enderDest", cExterior, "EX", cEUA) + "<indIEDest>9</indIEDest></dest>";
}

struct TNota {
  std::string Emit = cFornecedor;
  std::string EmitGrupo;  // empty: the supplier in São Paulo
  std::string DestGrupo;  // empty: the company
  int Numero = 100;
  std::string TpNF = "1";
  std::string IdDest = "1";
  std::string CFOP = "5102";
};

std::string XML(const TNota& n) {
  const std::string k = Chave(n.Emit, n.Numero);
  const std::string wEmit = n.EmitGrupo.empty() ? "<emit><CNPJ>" + n.Emit + "</CNPJ><xNome>Fornecedor</xNome>" +
                                                      Endereco("enderEmit", cSaoPaulo, "SP") + "<IE>123</IE></emit>"
                                                : n.EmitGrupo;
  const std::string wDest = n.DestGrupo.empty() ? std::string("<dest><CNPJ>") + cEmpresa + "</CNPJ><xNome>Empresa</xNome>" +
                                                      Endereco("enderDest", cSaoPaulo, "SP") + "<IE>111</IE></dest>"
                                                : n.DestGrupo;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(n.Numero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>" +
         n.TpNF + "</tpNF><idDest>" + n.IdDest + "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" + wEmit +
         wDest + "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Produto</xProd><CFOP>" + n.CFOP +
         "</CFOP><vProd>100.00</vProd></prod></det><total><ICMSTot><vNF>100.00</vNF></ICMSTot></total></infNFe></NFe>"
         "<protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat>"
         "</infProt></protNFe></nfeProc>";
}

class XMLImportNFeEstados : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Conta(const std::string& s) {
    return static_cast<int>(FBanco.Conexao().ValorSQL("select count(*) from " + s).AsInt64Def());
  }
  std::string Texto(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsStringDef(); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeufXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (78, 'Rio de Janeiro', "
        "(select BDCODUF from TUF where BDSIGLAUF = 'RJ'), 3304557)");
    SQL("INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS) VALUES (249, 'ESTADOS UNIDOS')");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', '") +
        cEmpresa + "', 77, 26)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', '") +
        cOutra + "', 77, 26)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("n" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company, confirmed by the review utility (prTela: the
  // host's review screen opens instead).
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, bool prTela = false) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = prTela;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  std::vector<std::string> Mensagens() {
    std::vector<std::string> r;
    if (auto* i = dynamic_cast<TXMLImportNFe*>(FFachada->GetImportadorCriado()))
      for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// The company's own note to itself group: the company as issuer, in São Paulo.
std::string EmitenteEmpresa(const std::string& prCNPJ = cEmpresa) {
  return "<emit><CNPJ>" + prCNPJ + "</CNPJ><xNome>Empresa</xNome>" + Endereco("enderEmit", cSaoPaulo, "SP") +
         "<IE>111</IE></emit>";
}

// A company selling abroad and importing from the same buyer: the buyer has no document, only its
// foreign id; both documents name it, and it is registered once, without a document, in the state
// "EX" and its country. A second buyer abroad is another participant. The second run adds nothing;
// another company's documents find the participants stored.
TEST_F(XMLImportNFeEstados, AForeignPartyKnownByItsForeignIdIsTheParticipantOfItsDocuments) {
  auto wNotas = [&](const std::string& prCNPJ, int prNumero) {
    TNota s;  // an export
    s.Emit = prCNPJ;
    s.Numero = prNumero;
    s.EmitGrupo = EmitenteEmpresa(prCNPJ);
    s.DestGrupo = Estrangeiro();
    s.IdDest = "3";
    s.CFOP = "7102";
    TNota e = s;  // an import, the company's own entry note
    e.Numero = prNumero + 1;
    e.TpNF = "0";
    e.CFOP = "3102";
    TNota o = s;  // an export to another buyer abroad
    o.Numero = prNumero + 2;
    o.DestGrupo = Estrangeiro("Globex Trading Ltd");
    return std::vector<std::string>{XML(s), XML(e), XML(o)};
  };
  auto wParticipantes = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Texto("select list(d.BDNUMDOCINI || ':' || coalesce(t.BDNOMETER, '-'), ' ') from (select BDNUMDOCINI, BDCODTER "
                 "from OKA_EMP_TMOVSAI where BDCODEMP = " + e + " union all select BDNUMDOCINI, BDCODTER from "
                 "OKA_EMP_TMOVENT where BDCODEMP = " + e + " order by 1) d left join TTERCEIRO t on t.BDCODTER = d.BDCODTER");
  };
  const std::string wRegistro =
      "select list(t.BDNOMETER || '|' || coalesce(t.BDCGCTER, '') || '|' || u.BDSIGLAUF || '|' || t.BDCODPAIS, ' ') from "
      "(select * from TTERCEIRO order by BDNOMETER) t left join TUF u on u.BDCODUF = t.BDCODUF";
  const std::string wEsperado = "Acme Imports LLC||EX|249 Globex Trading Ltd||EX|249";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, wNotas(cEmpresa, 500));
    EXPECT_EQ(wParticipantes(1), "500:Acme Imports LLC 501:Acme Imports LLC 502:Globex Trading Ltd") << "run " << wRun;
    EXPECT_EQ(Texto(wRegistro), wEsperado) << "run " << wRun;
    ConfereLivros();
  }
  Importa(2, wNotas(cOutra, 600));
  EXPECT_EQ(wParticipantes(2), "600:Acme Imports LLC 601:Acme Imports LLC 602:Globex Trading Ltd");
  EXPECT_EQ(Texto(wRegistro), wEsperado);
  ConfereLivros();
}

// A participant new in the run is registered with the state of its address in the note, else with
// the state of its city; a stored participant keeps its own; the entry's nature follows the state.
TEST_F(XMLImportNFeEstados, ANewParticipantIsRegisteredWithTheStateOfItsAddressElseOfItsCity) {
  struct TCaso {
    const char* Nome;
    const char* CNPJ;
    std::string Endereco;
    const char* UF;  // registered
    const char* Natureza;
  };
  const TCaso cCasos[] = {
      {"state and city of Rio de Janeiro", "11444777000161", Endereco("enderEmit", cRio, "RJ"), "RJ", "2102000"},
      {"a city the registry lacks", "22333444000181", Endereco("enderEmit", "<cMun>3303302</cMun><xMun>Niterói</xMun>", "RJ"),
       "RJ", "2102000"},
      {"no state in the address", "33444555000505",
       "<enderEmit><xLgr>Rua A</xLgr><nro>1</nro>" + cRio + "<cPais>1058</cPais></enderEmit>", "RJ", "2102000"},
      {"São Paulo", "12345678000195", Endereco("enderEmit", cSaoPaulo, "SP"), "SP", "1102000"},
  };
  auto wNotas = [&](const std::string& prDest, int prNumero) {
    std::vector<std::string> r;
    for (const TCaso& c : cCasos) {
      TNota n;
      n.Emit = c.CNPJ;
      n.Numero = prNumero++;
      n.EmitGrupo = std::string("<emit><CNPJ>") + c.CNPJ + "</CNPJ><xNome>" + c.Nome + "</xNome>" + c.Endereco +
                    "<IE>123</IE></emit>";
      n.DestGrupo = "<dest><CNPJ>" + prDest + "</CNPJ><xNome>Empresa</xNome>" + Endereco("enderDest", cSaoPaulo, "SP") +
                    "<IE>111</IE></dest>";
      n.IdDest = std::string(c.UF) == "SP" ? "1" : "2";
      n.CFOP = std::string(c.UF) == "SP" ? "5102" : "6102";
      r.push_back(XML(n));
    }
    return r;
  };
  auto wConfere = [&](int prEmp, const std::string& prQuando) {
    for (const TCaso& c : cCasos) {
      const std::string wDoc = "'" + TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(c.CNPJ) + "'";
      EXPECT_EQ(Conta("TTERCEIRO where BDCGCTER = " + wDoc), 1) << c.Nome << prQuando;
      EXPECT_EQ(Texto("select u.BDSIGLAUF from TTERCEIRO t join TUF u on u.BDCODUF = t.BDCODUF where t.BDCGCTER = " + wDoc),
                c.UF) << c.Nome << prQuando;
      EXPECT_EQ(Texto("select list(i.BDCODNAT) from OKA_EMP_TMOVENT h join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = "
                      "h.BDCODEMP and i.BDCHAVE = h.BDCHAVE join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = " +
                      std::to_string(prEmp) + " and t.BDCGCTER = " + wDoc),
                c.Natureza) << c.Nome << prQuando;
    }
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, wNotas(cEmpresa, 700));
    wConfere(1, " run " + std::to_string(wRun));
    ConfereLivros();
  }
  // Another company's notes find them stored, each with its state.
  Importa(2, wNotas(cOutra, 800));
  wConfere(2, " company 2");
  ConfereLivros();
}

// The review checks each item line's nature against the states of the company and of the
// participant; a company whose plan of inconsistency actions moves natures gets the line moved in
// an unattended run too (the plan was looked up only through the screen's company edit). The
// registered supplier is of Rio de Janeiro although its note gives a São Paulo address; a buyer
// abroad expects natures of 3; a note of an internal operation keeps its nature (the importer
// accepted it for the line).
TEST_F(XMLImportNFeEstados, TheReviewMovesTheNatureToTheParticipantsStateWhenThePlanSays) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (30, 'Registrado', '11.444.777/0001-61', 78)");
  auto wNotas = [&](const std::string& prCNPJ, int prNumero) {
    TNota r;  // the registered supplier, the note says São Paulo
    r.Emit = "11444777000161";
    r.Numero = prNumero;
    r.EmitGrupo = "<emit><CNPJ>11444777000161</CNPJ><xNome>Registrado</xNome>" + Endereco("enderEmit", cSaoPaulo, "SP") +
                  "<IE>123</IE></emit>";
    r.DestGrupo = "<dest><CNPJ>" + prCNPJ + "</CNPJ><xNome>Empresa</xNome>" + Endereco("enderDest", cSaoPaulo, "SP") +
                  "<IE>111</IE></dest>";
    r.IdDest = "2";
    TNota e;  // an import from a buyer abroad under an interstate nature
    e.Emit = prCNPJ;
    e.Numero = prNumero + 1;
    e.EmitGrupo = EmitenteEmpresa(prCNPJ);
    e.DestGrupo = Estrangeiro();
    e.TpNF = "0";
    e.IdDest = "3";
    e.CFOP = "2102";
    TNota i;  // a supplier of Rio de Janeiro whose note says the operation is internal
    i.Numero = prNumero + 2;
    i.EmitGrupo = std::string("<emit><CNPJ>") + cFornecedor + "</CNPJ><xNome>Fornecedor RJ</xNome>" +
                  Endereco("enderEmit", cRio, "RJ") + "<IE>123</IE></emit>";
    i.DestGrupo = r.DestGrupo;
    return std::vector<std::string>{XML(r), XML(e), XML(i)};
  };
  auto wNaturezas = [&](int prEmp) {
    return Texto("select list(d.BDNUMDOCINI || ':' || d.BDCODNAT, ' ') from (select h.BDNUMDOCINI, i.BDCODNAT from "
                 "OKA_EMP_TMOVENT h join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE "
                 "where h.BDCODEMP = " + std::to_string(prEmp) + " order by 1) d");
  };
  auto wInvalidas = [&]() {
    int n = 0;
    for (const std::string& m : Mensagens()) n += m.find("com natureza de operação inválida!") != std::string::npos;
    return n;
  };
  // Without a plan the line of the registered supplier is told, and stored as it came.
  Importa(1, wNotas(cEmpresa, 900));
  EXPECT_EQ(wInvalidas(), 1);
  EXPECT_EQ(wNaturezas(1), "900:1102000 901:2102000 902:1102000");
  ConfereLivros();
  // With the plan: moved, nothing told; twice, and in another company of the plan.
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDENTAJUCFOP, BDSAIAJUCFOP) VALUES (1, 'TRUE', 'TRUE')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 1");
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(2, wNotas(cOutra, 910));
    EXPECT_EQ(wInvalidas(), 0) << "run " << wRun;
    EXPECT_EQ(wNaturezas(2), "910:2102000 911:3102000 912:1102000") << "run " << wRun;
    ConfereLivros();
  }
  EXPECT_EQ(wNaturezas(1), "900:1102000 901:2102000 902:1102000");
}

// The headless review of an attended run stages its entries in the run's session; the host's review
// screen keeps them in memory. Both give the same review messages and store the same rows: the
// nature told invalid against the participant's registered state, the nature moved where the plan
// says so, the foreign participant known only by its foreign id linked to the entry it issued the
// note of, a note of an internal operation kept; in a locked period the lock told for each note and
// no line checked. Company 1 staged, company 2 in memory, each run twice, with and without the
// plan; nothing left staged, ledger and orphan checks.
TEST_F(XMLImportNFeEstados, StagedAndInMemoryEntriesGiveTheSameNaturesMessagesAndParticipants) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (30, 'Registrado', '11.444.777/0001-61', 78)");
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDENTAJUCFOP, BDSAIAJUCFOP) VALUES (1, 'TRUE', 'TRUE')");
  auto wNotas = [&](const std::string& prCNPJ, int prNumero) {
    const std::string wEmpresa = "<dest><CNPJ>" + prCNPJ + "</CNPJ><xNome>Empresa</xNome>" +
                                 Endereco("enderDest", cSaoPaulo, "SP") + "<IE>111</IE></dest>";
    TNota r;  // the registered supplier of Rio de Janeiro, the note says São Paulo
    r.Emit = "11444777000161";
    r.Numero = prNumero;
    r.EmitGrupo = "<emit><CNPJ>11444777000161</CNPJ><xNome>Registrado</xNome>" + Endereco("enderEmit", cSaoPaulo, "SP") +
                  "<IE>123</IE></emit>";
    r.DestGrupo = wEmpresa;
    r.IdDest = "2";
    TNota e;  // an import from a buyer abroad under an interstate nature, the company's own note
    e.Emit = prCNPJ;
    e.Numero = prNumero + 1;
    e.EmitGrupo = EmitenteEmpresa(prCNPJ);
    e.DestGrupo = Estrangeiro();
    e.TpNF = "0";
    e.IdDest = "3";
    e.CFOP = "2102";
    TNota i;  // a supplier of Rio de Janeiro whose note says the operation is internal
    i.Numero = prNumero + 2;
    i.EmitGrupo = std::string("<emit><CNPJ>") + cFornecedor + "</CNPJ><xNome>Fornecedor RJ</xNome>" +
                  Endereco("enderEmit", cRio, "RJ") + "<IE>123</IE></emit>";
    i.DestGrupo = wEmpresa;
    TNota x;  // the import again, from the same buyer, under its own nature
    x = e;
    x.Numero = prNumero + 3;
    x.CFOP = "3102";
    return std::vector<std::string>{XML(r), XML(e), XML(i), XML(x)};
  };
  // Each stored entry by its number from the run's first: its participant and its lines' natures.
  auto wEntradas = [&](int prEmp, int prBase) {
    return Texto("select list(d.N || ':' || coalesce(d.P, '-') || ':' || d.BDCODNAT, ' ') from (select "
                 "cast(h.BDNUMDOCINI as integer) - " + std::to_string(prBase) + " N, t.BDNOMETER P, i.BDCODNAT from "
                 "OKA_EMP_TMOVENT h join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE "
                 "left join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = " + std::to_string(prEmp) +
                 " and cast(h.BDNUMDOCINI as integer) between " + std::to_string(prBase) + " and " +
                 std::to_string(prBase + 49) + " order by 1, 3) d");
  };
  // The review's messages, the entries' keys left out (each run numbers its own), and the notes'
  // access keys (each company's notes are its own).
  auto wMensagens = [&] {
    std::vector<std::string> r;
    for (const std::string& m : Mensagens())
      r.push_back(std::regex_replace(std::regex_replace(m, std::regex("chave '[0-9]+'"), "chave K"),
                                     std::regex("nota [0-9]{44}"), "nota N"));
    std::sort(r.begin(), r.end());
    return r;
  };
  std::vector<std::string> wLinhasRevisao;
  TPackagesUtil::RegistraTela("TfrImportacaoNFeTreeView",
                              ManipuladorConfirmacaoSemTela("TUtilImportacao_NFe_Treeview", &wLinhasRevisao));
  struct TCaso {
    const char* Nome;
    bool Plano;
    bool Bloqueio;  // the notes' month locked for both companies
    int Base;
    const char* Esperado;  // the stored entries of the first run (null: the same in both companies)
    int Invalidas;         // lines told of an invalid nature
  };
  const TCaso cCasos[] = {
      {"without the plan", false, false, 300, "0:Registrado:1102000 1:Acme Imports LLC:2102000 2:Fornecedor RJ:1102000 "
       "3:Acme Imports LLC:3102000", 1},
      {"with the plan", true, false, 400, "0:Registrado:2102000 1:Acme Imports LLC:3102000 2:Fornecedor RJ:1102000 "
       "3:Acme Imports LLC:3102000", 0},
      {"a locked period: the lock told, its lines not checked", false, true, 500, nullptr, 0},
  };
  for (const TCaso& c : cCasos) {
    SQL(std::string("UPDATE TEMPRESAS SET BDCODPLANOINCONS = ") + (c.Plano ? "1" : "NULL"));
    if (c.Bloqueio)
      for (int e : {1, 2})
        SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
            std::to_string(e) + ", " + std::to_string(e) + ", 3, '2024-03-01', '2024-03-31')");
    for (int wRun = 1; wRun <= 2; ++wRun) {
      const std::string wQuando = std::string(c.Nome) + ", run " + std::to_string(wRun);
      TXMLImportNFe* s = Importa(1, wNotas(cEmpresa, c.Base));
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->GetEntradasNaSessao()) << wQuando;
      const auto wSessao = wMensagens();
      TXMLImportNFe* m = Importa(2, wNotas(cOutra, c.Base + 50), true);
      ASSERT_NE(m, nullptr);
      EXPECT_FALSE(m->GetEntradasNaSessao()) << wQuando;
      const auto wMemoria = wMensagens();
      EXPECT_EQ(wSessao, wMemoria) << wQuando;
      if (wRun == 1) {
        EXPECT_EQ(std::count_if(wSessao.begin(), wSessao.end(),
                                [](const std::string& t) { return t.find("com natureza de operação inválida!") !=
                                                                  std::string::npos; }),
                  c.Invalidas)
            << wQuando;
      }
      if (c.Esperado) { EXPECT_EQ(wEntradas(1, c.Base), c.Esperado) << wQuando; }
      EXPECT_EQ(wEntradas(2, c.Base + 50), c.Esperado ? c.Esperado : wEntradas(1, c.Base)) << wQuando;
      if (c.Bloqueio && wRun == 1) {
        EXPECT_EQ(std::count_if(wSessao.begin(), wSessao.end(),
                                [](const std::string& t) { return t.find("não tem permissão para gerar ou excluir") !=
                                                                  std::string::npos; }),
                  4)
            << wQuando;
      }
      // The notes of a locked period are left out of the import as held ones are: staged, they stay
      // in their session until the next run of the connection ends (here the other company's run,
      // in memory), which discards them: held copies never add up; held in memory, the review
      // names each one with the lock.
      for (const char* t : {"TMP_OKA_EMP_TMOVENT_TEMP", "TMP_OKA_EMP_TMOVENTITENS_TEMP", "TMP_OKA_EMP_TMOVPROENT_TEMP"})
        EXPECT_EQ(Conta(t), 0) << t << ", " << wQuando;
      EXPECT_EQ(wLinhasRevisao.empty(), !c.Bloqueio) << wQuando;
      for (const std::string& l : wLinhasRevisao)
        EXPECT_NE(l.find("não importado: Lançamentos de entrada - chave '"), std::string::npos) << l;
      wLinhasRevisao.clear();
      ConfereLivros();
    }
  }
  // Notes of an earlier case are left as they were stored.
  EXPECT_EQ(wEntradas(1, cCasos[0].Base), cCasos[0].Esperado);
}

}  // namespace XMLImportNFeEstadosTest_
