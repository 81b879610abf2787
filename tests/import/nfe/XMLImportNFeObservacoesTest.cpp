// The observations and adjustments of imported NF-e as the host runs the import: the facade runs the
// importer over the files and the review confirms. The exchange plans' observation with one
// adjustment per product line on entries and on exits (through the exits' session), the Simples
// Nacional credit of a normal-SPED company, once per note, again in a second run and for another
// company. Ledger and orphan checks after each confirmed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/PlanoEstadualTeste.h"

using namespace escrita;

namespace XMLImportNFeObservacoesTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cFornecedor = "12345678000438";

std::string ChaveObs(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// One product of a note: code, value, ICMS base, rate and value, Simples Nacional credit ("" none).
struct TProdutoObs {
  const char* Codigo;
  const char* Valor;
  const char* Base;
  const char* Aliquota;
  const char* ICMS;
  const char* CreditoSN = "";
};

std::string NotaObs(const std::string& prEmit, const std::string& prDest, int prNumero,
                    const std::vector<TProdutoObs>& prProdutos, const char* prValorNota) {
  const std::string k = ChaveObs(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  for (const TProdutoObs& p : prProdutos) {
    std::string wICMS;
    if (*p.CreditoSN)
      wICMS = std::string("<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.00</pCredSN><vCredICMSSN>") +
              p.CreditoSN + "</vCredICMSSN></ICMSSN101>";
    else
      wICMS = std::string("<ICMS00><orig>0</orig><CST>00</CST><vBC>") + p.Base + "</vBC><pICMS>" + p.Aliquota +
              "</pICMS><vICMS>" + p.ICMS + "</vICMS></ICMS00>";
    wDet += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + p.Codigo + "</cProd><xProd>Produto " +
            p.Codigo + "</xProd><NCM>22021000</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + p.Valor +
            "</vProd></prod><imposto><ICMS>" + wICMS + "</ICMS></imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
         "<finNFe>1</finNFe><indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", prEmit) +
         parte("dest", "enderDest", prDest) + wDet + "<total><ICMSTot><vNF>" + prValorNota +
         "</vNF></ICMSTot></total><transp><modFrete>1</modFrete></transp>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class XMLImportNFeObservacoes : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeobsXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj + "', 3550308, 26, 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Plano', 0)");
    int wCodigo = 600;
    for (const char* c : {"SP10090721", "SC10000034", "SC10000099"})
      SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (" +
          std::to_string(++wCodigo) + ", '" + c + "', 'Ajuste', '2000-01-01')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // The exchange plan 9 of both companies: an observation (C195) and an adjustment code (C197) for
  // the lines of series 1 (and of that ICMS rate when given), saved through the plans' manager.
  void PlanoObservacao(const char* prAliquota = nullptr) {
    for (int e : {1, 2})
      SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" + std::to_string(e) +
          ", 9, 202001, 1)");
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltAmbos);
    m->SetSERIE("1");
    m->FieldByName("BDCODOBSC195").SetAsVariant(Variant("901"));
    m->FieldByName("BDCODAJUC197").SetAsVariant(Variant("601"));
    if (prAliquota) m->SetALIQICMSFIL(Currency::Parse(prAliquota));
    m->AtualizaQtdFiltro();
    m->Post();
  }

  void PlanoEstadualSP(int prEmp) { teste::PlanoEstadualSPTeste(FDono.get(), FBanco.Conexao(), prEmp); }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company over the notes, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The stored observations (number|order|code|origin) and adjustments (number|observation
  // order|order|code|base|rate|ICMS) of the company's entries (prSaida: exits).
  std::vector<std::string> Observacoes(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, o.BDORDEMOBS, o.BDCODOBS, o.BDCODTIPO from OKA_EMP_TC195" + s +
                  " o join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE where "
                  "h.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  }
  std::vector<std::string> Ajustes(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, a.BDORDEMOBS, a.BDORDEMOUTOBR, c.BDCODAJUPAD, a.BDBICMS, a.BDALIQICMS, "
                  "a.BDVLRICMS from OKA_EMP_TC197" + s + " a join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = "
                  "a.BDCODEMP and h.BDCHAVE = a.BDCHAVE left join OKA_BASE_TTABCODAJU c on c.BDCODAJU = a.BDCODAJU "
                  "where h.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3");
  }
};

// A supplier's note of two products under a plan with observation data: one observation of origin
// 144 with the plan's code and one adjustment per line with its base, rate and ICMS. A second run
// of the same note is refused and adds nothing; a new note of the second run gets its own rows;
// company 2 gets its own.
TEST_F(XMLImportNFeObservacoes, EntryGetsThePlansObservationWithOneAdjustmentPerLine) {
  PlanoObservacao();
  const std::vector<TProdutoObs> wProdutos = {{"A1", "100.00", "100.00", "18.00", "18.00"},
                                              {"B2", "50.00", "50.00", "12.00", "6.00"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wDest = wEmp == 1 ? cEmpresa : cOutra;
      std::vector<std::string> wNotas = {NotaObs(cFornecedor, wDest, 500, wProdutos, "150.00")};
      if (wRun == 2) wNotas.push_back(NotaObs(cFornecedor, wDest, 501, wProdutos, "150.00"));
      ASSERT_NE(Importa(wEmp, wNotas), nullptr);
      ConfereLivros();
    }
  for (int wEmp : {1, 2}) {
    EXPECT_EQ(Observacoes(wEmp, false), (std::vector<std::string>{"500|1|901|144", "501|1|901|144"})) << wEmp;
    EXPECT_EQ(Ajustes(wEmp, false),
              (std::vector<std::string>{"500|1|1|SP10090721|100|18|18", "500|1|2|SP10090721|50|12|6",
                                        "501|1|1|SP10090721|100|18|18", "501|1|2|SP10090721|50|12|6"}))
        << wEmp;
  }
}

// The company's own notes to a customer: the observation and its adjustments go through the exits'
// session and are stored with the exit under its final key; nothing stays staged. A second run of
// the same exit leaves the session and stores nothing more; company 2 apart.
TEST_F(XMLImportNFeObservacoes, ExitObservationsGoThroughTheSessionAndAreStoredWithTheExit) {
  PlanoObservacao();
  const std::vector<TProdutoObs> wProdutos = {{"A1", "100.00", "100.00", "18.00", "18.00"},
                                              {"B2", "50.00", "50.00", "12.00", "6.00"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wEmit = wEmp == 1 ? cEmpresa : cOutra;
      ASSERT_NE(Importa(wEmp, {NotaObs(wEmit, cFornecedor, 700, wProdutos, "150.00"),
                               NotaObs(wEmit, cFornecedor, 701 + wRun, wProdutos, "150.00")}),
                nullptr);
      ConfereLivros();
    }
  for (int wEmp : {1, 2}) {
    EXPECT_EQ(Observacoes(wEmp, true),
              (std::vector<std::string>{"700|1|901|144", "702|1|901|144", "703|1|901|144"}))
        << wEmp;
    std::vector<std::string> wAjustes;
    for (const char* n : {"700", "702", "703"})
      for (const char* a : {"|1|1|SP10090721|100|18|18", "|1|2|SP10090721|50|12|6"}) wAjustes.push_back(n + std::string(a));
    EXPECT_EQ(Ajustes(wEmp, true), wAjustes) << wEmp;
  }
  for (const char* t : {"TMP_OKA_EMP_TC195SAI_TEMP", "TMP_OKA_EMP_TC197SAI_TEMP", "TMP_OKA_EMP_TMSVINCC197_TEMP"})
    EXPECT_EQ(Linhas(std::string("select count(*) from ") + t), (std::vector<std::string>{"0"})) << t;
}

// A plan that fits only the lines of rate 18: the note's line of rate 12, written after it, gets no
// adjustment (the plans are asked about each line, not left as the last line matched them).
TEST_F(XMLImportNFeObservacoes, OnlyTheLinesThePlanFitsGetAnAdjustment) {
  PlanoObservacao("18");
  for (int wEmp : {1, 2}) {
    const std::string wDest = wEmp == 1 ? cEmpresa : cOutra;
    ASSERT_NE(Importa(wEmp, {NotaObs(cFornecedor, wDest, 510,
                                     {{"A1", "100.00", "100.00", "18.00", "18.00"},
                                      {"B2", "50.00", "50.00", "12.00", "6.00"},
                                      {"C3", "10.00", "10.00", "18.00", "1.80"}},
                                     "160.00")}),
              nullptr);
    ConfereLivros();
    EXPECT_EQ(Observacoes(wEmp, false), (std::vector<std::string>{"510|1|901|144"})) << wEmp;
    EXPECT_EQ(Ajustes(wEmp, false),
              (std::vector<std::string>{"510|1|1|SP10090721|100|18|18", "510|1|2|SP10090721|10|18|1,8"}))
        << wEmp;
  }
}

// A normal-SPED company of Santa Catarina buying from a Simples Nacional supplier: the lines' credits
// 10.00, none and 5.50 become one observation of origin 100 with one adjustment of 15.50 under the
// state's code for the issue month (order 2: the second credited line); no plan is needed. A
// company without EFD framing 3 gets none. A second run adds nothing.
TEST_F(XMLImportNFeObservacoes, SimplesNacionalCreditOfANormalSpedCompany) {
  SQL("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SC'), BDCODENQFED = 3");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1 WHERE BDCODEMP = 2");
  const std::vector<TProdutoObs> wProdutos = {{"A1", "500.00", "", "", "", "10.00"},
                                              {"B2", "50.00", "", "", "", "0.00"},
                                              {"C3", "275.00", "", "", "", "5.50"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      ASSERT_NE(Importa(wEmp, {NotaObs(cFornecedor, wEmp == 1 ? cEmpresa : cOutra, 520, wProdutos, "825.00")}), nullptr);
      ConfereLivros();
    }
  const auto wObs = Observacoes(1, false);
  ASSERT_EQ(wObs.size(), 1u);
  EXPECT_EQ(wObs[0].substr(0, 6), "520|1|");
  EXPECT_EQ(wObs[0].substr(wObs[0].rfind('|')), "|100");
  EXPECT_EQ(Ajustes(1, false), (std::vector<std::string>{"520|1|2|SC10000099|-|-|15,5"}));
  EXPECT_TRUE(Observacoes(2, false).empty());
  EXPECT_TRUE(Ajustes(2, false).empty());
}

// A company in the Simples Nacional (framing 1, commerce) selling under a configuration plan where
// nature 5102000 is preponderant of activity 1: its exits' items are stored with their revenue base
// rows of that configuration; a company outside it (framing 4) with none. A second run of the same
// exit leaves the session and adds nothing.
TEST_F(XMLImportNFeObservacoes, SimplesNacionalBasesOfTheRunsExits) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE' WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 4, BDCOMERCIO = 'TRUE' WHERE BDCODEMP = 2");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5102000, '5102')");
  SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
      "BDPREPONDERANTE) VALUES (1, 5102000, 1, 5, 1, 'TRUE')");
  const std::vector<TProdutoObs> wProdutos = {{"A1", "100.00", "100.00", "18.00", "18.00"},
                                              {"B2", "50.00", "50.00", "12.00", "6.00"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      ASSERT_NE(Importa(wEmp, {NotaObs(wEmp == 1 ? cEmpresa : cOutra, cFornecedor, 730, wProdutos, "150.00")}), nullptr);
      ConfereLivros();
    }
  auto wBases = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, s.BDORDEM, s.BDCODATIVSIMPNAC, s.BDCODCONFSN, s.BDCODBASESN from "
                  "OKA_EMP_TMOVSAISN s join OKA_EMP_TMOVSAI h on h.BDCODEMP = s.BDCODEMP and h.BDCHAVE = s.BDCHAVE "
                  "where s.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  };
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(wBases(1), (std::vector<std::string>{"730|1|1|5|1"}));
  EXPECT_TRUE(wBases(2).empty());
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TMOVSAISN_TEMP"), (std::vector<std::string>{"0"}));
}

// A company of the state plan whose action generates its own observation: at the confirmation the
// observation of each line's CFOP reaches the registry once, and the C195 of the entry and of the
// exit (through the exits' session) name it by its registry code, with the action's adjustment. A
// second run reuses it; company 2, without the plan, gets none.
TEST_F(XMLImportNFeObservacoes, AnObservationThePlanGeneratesIsStoredAndNamedByTheC195) {
  SQL("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP')");
  PlanoEstadualSP(1);
  const std::vector<TProdutoObs> wProdutos = {{"A1", "100.00", "100.00", "18.00", "18.00"},
                                              {"B2", "50.00", "50.00", "12.00", "6.00"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
      ASSERT_NE(Importa(wEmp, {NotaObs(cFornecedor, wCNPJ, 540 + wRun, wProdutos, "150.00"),
                               NotaObs(wCNPJ, cFornecedor, 740 + wRun, wProdutos, "150.00")}),
                nullptr);
      ConfereLivros();
    }
  auto Geradas = [&](const char* prLado) {
    const std::string s = prLado;
    return Linhas("select h.BDNUMDOCINI, r.BDCODEXP, r.BDNOMEOBS from OKA_EMP_TC195" + s + " o join OKA_EMP_TMOV" + s +
                  " h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE join OKA_BASE_TOBSERVACAO r on r.BDCODOBS = "
                  "o.BDCODOBS where o.BDCODEMP = 1 order by 1");
  };
  EXPECT_EQ(Geradas("ENT"), (std::vector<std::string>{"541|CT1102|Observação para CFOP 1102",
                                                      "542|CT1102|Observação para CFOP 1102"}));
  EXPECT_EQ(Geradas("SAI"), (std::vector<std::string>{"741|CT5102|Observação para CFOP 5102",
                                                      "742|CT5102|Observação para CFOP 5102"}));
  EXPECT_EQ(Linhas("select BDCODEXP, count(*) from OKA_BASE_TOBSERVACAO where BDCODEXP starting with 'CT' group by 1 "
                   "order by 1"),
            (std::vector<std::string>{"CT1102|1", "CT5102|1"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC195ENT o where BDCODEMP = 1 and not exists (select 1 from "
                   "OKA_BASE_TOBSERVACAO r where r.BDCODOBS = o.BDCODOBS)"),
            (std::vector<std::string>{"0"}));
  // The action sums the note's products: one adjustment per note.
  for (const char* t : {"OKA_EMP_TC197ENT", "OKA_EMP_TC197SAI"})
    EXPECT_EQ(Linhas(std::string("select count(*) from ") + t + " where BDCODEMP = 1"), (std::vector<std::string>{"2"}))
        << t;
  EXPECT_TRUE(Observacoes(2, false).empty());
  EXPECT_TRUE(Observacoes(2, true).empty());
  for (const char* t : {"TMP_OKA_EMP_TC195SAI_TEMP", "TMP_OKA_BASE_TOBSERVACAO_TEMP"})
    EXPECT_EQ(Linhas(std::string("select count(*) from ") + t), (std::vector<std::string>{"0"})) << t;
}

// Whether a state plan is in force is read as each run finds it: runs of one process without any
// plan, then with the plan stored for company 1 between two runs, then with it taken off the
// company. Only the notes of company 1 of the run under the plan get the observation and the
// adjustment; company 2 and the other runs get none.
TEST_F(XMLImportNFeObservacoes, AStatePlanStoredOrTakenOffBetweenRunsReachesOnlyTheRunsItIsIn) {
  SQL("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP')");
  const std::vector<TProdutoObs> wProdutos = {{"A1", "100.00", "100.00", "18.00", "18.00"},
                                              {"B2", "50.00", "50.00", "12.00", "6.00"}};
  for (int wRun = 1; wRun <= 3; ++wRun) {
    if (wRun == 2) PlanoEstadualSP(1);
    if (wRun == 3) SQL("UPDATE TEMPRESAS SET BDCODPLACATSP = NULL");
    for (int wEmp : {1, 2}) {
      const std::string wCNPJ = wEmp == 1 ? cEmpresa : cOutra;
      ASSERT_NE(Importa(wEmp, {NotaObs(cFornecedor, wCNPJ, 550 + wRun, wProdutos, "150.00"),
                               NotaObs(wCNPJ, cFornecedor, 750 + wRun, wProdutos, "150.00")}),
                nullptr);
      ConfereLivros();
    }
  }
  auto wGeradas = [&](const char* prLado) {
    const std::string s = prLado;
    return Linhas("select h.BDCODEMP, h.BDNUMDOCINI, r.BDCODEXP, count(a.BDCHAVE) from OKA_EMP_TC195" + s +
                  " o join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE join "
                  "OKA_BASE_TOBSERVACAO r on r.BDCODOBS = o.BDCODOBS left join OKA_EMP_TC197" + s +
                  " a on a.BDCODEMP = o.BDCODEMP and a.BDCHAVE = o.BDCHAVE and a.BDORDEMOBS = o.BDORDEMOBS "
                  "group by 1, 2, 3 order by 1, 2");
  };
  EXPECT_EQ(wGeradas("ENT"), (std::vector<std::string>{"1|552|CT1102|1"}));
  EXPECT_EQ(wGeradas("SAI"), (std::vector<std::string>{"1|752|CT5102|1"}));
  for (const char* t : {"OKA_EMP_TC197ENT", "OKA_EMP_TC197SAI"})
    EXPECT_EQ(Linhas(std::string("select count(*) from ") + t), (std::vector<std::string>{"1"})) << t;
  // Every note of every run stored.
  for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI"})
    EXPECT_EQ(Linhas(std::string("select BDCODEMP, count(*) from ") + t + " group by 1 order by 1"),
              (std::vector<std::string>{"1|3", "2|3"}))
        << t;
}

}  // namespace XMLImportNFeObservacoesTest_
