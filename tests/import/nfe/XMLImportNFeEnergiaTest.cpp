// Electricity (NF3e) and communication (NFCom) notes imported through the facade as the host runs
// it: the entry's document row takes the first positive PIS/COFINS rate (not their sum) with the
// bases and values of its lines summed and an analytic row per ICMS situation; the exit's document
// row and its item rows go through the session; a note of another model from the NF3e screen is
// told and nothing is written. Second runs and another company; ledger and orphan checks.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NotasEnergiaTeste.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace XMLImportNFeEnergiaTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cDistribuidora = "12345678000438";

using teste::ChaveModelo;
using teste::NotaEnergia;
using teste::TLinhaEnergia;

class XMLImportNFeEnergia : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeenergiaXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& [e, c] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (" + std::to_string(e) +
          ", 'Empresa', '" + c + "', 3550308, 26)");
    // Both companies keep product lines on both sides.
    for (int e : {1, 2})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 190001, 'TRUE', 'TRUE')");
    for (const char* m : {"62", "66"}) {
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (") + m + ", '" + m + "')");
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (") + m + ", 'NF')");
    }
    // The ICMS, PIS and COFINS CSTs are the official tables': "000" 1, "020" 3; "01" 1, "50" 50.
    SQL("INSERT INTO OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) VALUES (5000101, "
        "'Devolução', 66)");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // One unattended run of the facade of kind prTipo for the company, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, TTipoDocumentoXML prTipo = tdNFe) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), prTipo);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  static std::vector<std::string> Mensagens(TXMLImportNFe* i) {
    std::vector<std::string> r;
    if (i)
      for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i)
        w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-")
                                             : l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2)
                                                                                    : l[i].AsString());
      r.push_back(w);
    }
    return r;
  }

  // The company's rows of a document table joined to its header (number first), in order.
  std::vector<std::string> Registros(const char* prTabela, const char* prCabecalho, const char* prColunas, int prEmp) {
    return Linhas(std::string("select h.BDNUMDOCINI, ") + prColunas + " from " + prTabela + " c join " + prCabecalho +
                  " h on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = c.BDCHAVE where c.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 2, 3");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

}  // namespace XMLImportNFeEnergiaTest_

using namespace XMLImportNFeEnergiaTest_;

// An NF3e entry of three lines with rates 0, 1.65, 1.65: its C500 row has the rate 1.65 (never
// 3.30) and the summed bases and values; its C590 rows one per situation and rate, CST "20" with
// value − base as non-taxed amount. An NFCom entry of the same run: its D500 row by the same rule
// and its D590 rows. A second run of the same files writes nothing more; another company its own.
TEST_F(XMLImportNFeEnergia, EntriesWriteTheirDocumentAndAnalyticRowsOnce) {
  const std::vector<TLinhaEnergia> cLinhas = {{"0600101", "1253", "2", "100.00", "20", "80.00", "0.00", "0.00"},
                                              {"0600101", "1253", "2", "200.00", "00", "200.00", "1.65", "3.30"},
                                              {"0600101", "1253", "2", "50.00", "00", "50.00", "1.65", "0.83"}};
  const std::string wNF3e = NotaEnergia("66", cDistribuidora, cEmpresa, 500, cLinhas);
  const std::string wNFCom = NotaEnergia("62", cDistribuidora, cEmpresa, 510, {cLinhas[1], cLinhas[2]});
  auto Confere = [&](int prEmp, int prNum) {
    const std::vector<std::string> c500 = {std::to_string(prNum) + "|1,65|350|4,13|1,65|350|4,13"};
    const std::vector<std::string> d500 = {std::to_string(prNum + 10) + "|1,65|250|4,13"};
    EXPECT_EQ(Registros("OKA_EMP_TC500ENT", "OKA_EMP_TMOVENT",
                        "c.BDALIQ_PIS, c.BDVL_BC_PIS, c.BDVLRPIS, c.BDALIQ_COF, c.BDVL_BC_COF, c.BDVLRCOFINS", prEmp),
              c500);
    EXPECT_EQ(Registros("OKA_EMP_TD500ENT", "OKA_EMP_TMOVENT", "c.BDALIQ_PIS, c.BDVL_BC_PIS, c.BDVLRPIS", prEmp), d500);
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TXMLImportNFe* i = Importa(1, {wNF3e, wNFCom});
    // The only attentions: the stored notes (second run); the new participant is the run's own.
    for (const auto& m : Mensagens(i))
      EXPECT_TRUE(wRun == 2 && m.find("já lançada nas entradas") != std::string::npos) << wRun << ": " << m;
    Confere(1, 500);
    const auto wC590 = Registros("OKA_EMP_TC590TOTENT", "OKA_EMP_TMOVENT",
                                 "c.BDCODCSTICMS, c.BDVLROPERACAO, c.BDBCICMS, c.BDVLRNTRIBICMS", 1);
    EXPECT_EQ(wC590, (std::vector<std::string>{"500|1|250|250|0", "500|3|100|80|20"})) << wRun;
    EXPECT_EQ(Registros("OKA_EMP_TD590TOTENT", "OKA_EMP_TMOVENT", "c.BDCODCSTICMS, c.BDVLROPERACAO, c.BDBCICMS", 1),
              (std::vector<std::string>{"510|1|250|250"}))
        << wRun;
    ConfereLivros();
  }
  // Another company: its own rows, company 1's untouched.
  Importa(2, {NotaEnergia("66", cDistribuidora, cOutra, 600, cLinhas), NotaEnergia("62", cDistribuidora, cOutra, 610,
                                                                                    {cLinhas[1], cLinhas[2]})});
  Confere(2, 600);
  Confere(1, 500);
  ConfereLivros();
}

// From the NF3e screen a note whose model is not 66 is told and nothing of it is written; from the
// NF-e screen the same file is read.
TEST_F(XMLImportNFeEnergia, TheNF3eScreenRefusesANoteOfAnotherModel) {
  const std::string wNota =
      NotaEnergia("66", cDistribuidora, cEmpresa, 700, {{"0600101", "1253", "1", "10.00", "00", "10.00", "0", "0"}}, "55");
  TXMLImportNFe* i = Importa(1, {wNota}, tdNF3e);
  const auto m = Mensagens(i);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].substr(0, 7), "Arquivo");
  EXPECT_NE(m[0].find(" não corresponde a uma nota NF3-e!"), std::string::npos) << m[0];
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVENT").AsInteger(), 0);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TC500ENT").AsInteger(), 0);
  ConfereLivros();
}

// Notes the company issued are exits through the session: the NF3e's C500 row (consumption, the
// group-590 line as other deductions with its PIS subtracted) and a C510 row per line (a class
// 5xxxxxx is a return, found in the class table); the NFCom's D500 row (payment 1 without
// indPrePago) and a D510 row per line. The same files again store nothing more; another company
// issuing its own notes gets its own rows.
TEST_F(XMLImportNFeEnergia, ExitsWriteTheirDocumentAndItemRowsThroughTheSession) {
  const std::vector<TLinhaEnergia> cLinhas = {{"0600101", "5253", "2", "100.00", "00", "100.00", "1.65", "1.65"},
                                              {"5900101", "5253", "2", "30.00", "00", "30.00", "1.65", "0.50"},
                                              {"5000101", "5253", "2", "20.00", "00", "20.00", "0.00", "0.00"}};
  auto Guardado = [&](int prEmp) {
    std::vector<std::string> r;
    for (const auto& l : Registros("OKA_EMP_TC500SAI", "OKA_EMP_TMOVSAI",
                                   "c.BDVLRCONSFOR, c.BDDEDUCOES, c.BDVLRPIS, c.BDCODTIPOCLI", prEmp))
      r.push_back("C500 " + l);
    for (const auto& l : Registros("OKA_EMP_TENEGAS", "OKA_EMP_TMOVSAI", "c.BDORDEMPRO, c.BDCODCLAENETEL, c.BDDEVOLUCAO",
                                   prEmp))
      r.push_back("C510 " + l);
    for (const auto& l : Registros("OKA_EMP_TD500SAI", "OKA_EMP_TMOVSAI", "c.BDFORMA_PAGAMENTO, c.BDFINALIDADE", prEmp))
      r.push_back("D500 " + l);
    for (const auto& l : Registros("OKA_EMP_TENETELE", "OKA_EMP_TMOVSAI", "c.BDORDEMPRO, c.BDINDREC", prEmp))
      r.push_back("D510 " + l);
    return r;
  };
  const std::vector<std::string> wNotas = {NotaEnergia("66", cEmpresa, cDistribuidora, 800, cLinhas),
                                           NotaEnergia("62", cEmpresa, cDistribuidora, 810, {cLinhas[0]})};
  const std::vector<std::string> cEsperado = {"C500 800|100|30,00|-0,5|-", "C510 800|1|-|FALSE",
                                              "C510 800|2|-|TRUE",         "C510 800|3|5000101|TRUE",
                                              "D500 810|1|0",              "D510 810|1|0"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, wNotas);
    EXPECT_EQ(Guardado(1), cEsperado) << wRun;
    for (const char* t : {"TMP_OKA_EMP_TMOVSAI_TEMP", "TMP_OKA_EMP_TENEGAS_TEMP", "TMP_OKA_EMP_TENETELE_TEMP"})
      EXPECT_EQ(FBanco.Conexao().ValorSQL(std::string("select count(*) from ") + t).AsInteger(), 0) << t;
    ConfereLivros();
  }
  Importa(2, {NotaEnergia("66", cOutra, cDistribuidora, 900, {cLinhas[0]})});
  EXPECT_EQ(Guardado(2), (std::vector<std::string>{"C500 900|100|-|-|-", "C510 900|1|-|FALSE"}));
  EXPECT_EQ(Guardado(1), cEsperado);
  ConfereLivros();
}

// An NF3e under an exchange plan carrying C595/C597 data gets its observation as a C595 row (origin
// 144) with the plan's adjustments as C597 rows of the same tables, and no C195 observation. A
// second run adds nothing; company 2 gets its own. Entries and, through the exits' session, exits.
TEST_F(XMLImportNFeEnergia, UtilityNotesGetTheirObservationsAsC595) {
  TAmbiente::SetReferenciaAtual(202403);
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Plano', 0)");
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (601, 'SP10090721', "
      "'Ajuste', '2000-01-01')");
  for (int e : {1, 2})
    SQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" + std::to_string(e) +
        ", 9, 202001, 1)");
  {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltAmbos);
    m->SetSERIE("1");
    m->SetCODOBSC595(901);
    m->SetCODAJUC597(601);
    m->AtualizaQtdFiltro();
    m->Post();
  }
  const std::vector<TLinhaEnergia> cLinhas = {{"0600101", "1253", "2", "200.00", "00", "200.00", "1.65", "3.30"},
                                              {"0600101", "1253", "2", "50.00", "00", "50.00", "1.65", "0.83"}};
  auto Observacoes = [&](int prEmp, const char* prLado) {
    const std::string l = prLado;
    return Linhas("select h.BDNUMDOCINI, o.BDORDEMOBS, o.BDCODOBS, o.BDCODTIPO, o.BDTIPOOPERACAO, (select count(*) from "
                  "OKA_EMP_TC197" + l + " a where a.BDCODEMP = o.BDCODEMP and a.BDCHAVE = o.BDCHAVE and a.BDORDEMOBS = "
                  "o.BDORDEMOBS) from OKA_EMP_TC195" + l + " o join OKA_EMP_TMOV" + l + " h on h.BDCODEMP = o.BDCODEMP "
                  "and h.BDCHAVE = o.BDCHAVE where o.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  };
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wEmpresa = wEmp == 1 ? cEmpresa : cOutra;
      Importa(wEmp, {NotaEnergia("66", cDistribuidora, wEmpresa, 520, cLinhas),
                     NotaEnergia("66", wEmpresa, cDistribuidora, 820, cLinhas)});
      ConfereLivros();
    }
  for (int wEmp : {1, 2}) {
    const auto wEnt = Observacoes(wEmp, "ENT");
    const auto wSai = Observacoes(wEmp, "SAI");
    // Entries' adjustments of one code and rate merge (no product of their own); exits keep one per
    // product code.
    EXPECT_EQ(wEnt, (std::vector<std::string>{"520|1|901|144|C595|1"})) << wEmp;
    EXPECT_EQ(wSai, (std::vector<std::string>{"820|1|901|144|C595|2"})) << wEmp;
  }
}

// An electricity note's item that gives no CFOP (no element, or an empty one) takes the previous
// line's nature, else the next line's that has one, with the side's first digit; a note without any
// CFOP takes the digit of the participant's state followed by zeros. Again: nothing more stored.
TEST_F(XMLImportNFeEnergia, ItemsWithoutCFOPTakeTheNatureOfTheirNeighbours) {
  auto L = [](const char* prCFOP, const char* prValor) {
    return TLinhaEnergia{"0600101", prCFOP, "2", prValor, "00", prValor, "0.00", "0.00"};
  };
  const std::vector<std::string> wNotas = {
      NotaEnergia("66", cEmpresa, cDistribuidora, 1100, {L("", "10.00"), L("5258", "20.00")}),
      NotaEnergia("66", cEmpresa, cDistribuidora, 1101, {L("5258", "30.00"), L("", "40.00")}),
      NotaEnergia("66", cDistribuidora, cEmpresa, 1102, {L("", "50.00"), L("", "60.00")})};
  const std::vector<std::string> cEsperado = {"SAI|1100|5258000|30,00", "SAI|1101|5258000|70,00",
                                              "ENT|1102|1000000|110,00"};
  auto Itens = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("select 'SAI', h.BDNUMDOCINI, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI "
                  "h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " + e + " union all select "
                  "'ENT', h.BDNUMDOCINI, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                  "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " + e + " order by 2, 3");
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, wNotas);
    EXPECT_EQ(Itens(1), cEsperado) << wRun;
    ConfereLivros();
  }
  Importa(2, {NotaEnergia("66", cOutra, cDistribuidora, 1100, {L("", "10.00"), L("5258", "20.00")})});
  EXPECT_EQ(Itens(2), (std::vector<std::string>{"SAI|1100|5258000|30,00"}));
  ConfereLivros();
}

// An NFCom the company issued with a line the note gives without CST (indSemCST 1): that product
// line keeps no ICMS nor PIS CST (it is no CST 000 line), the other line keeps its own. The same
// file again stores nothing more; another company issuing the same note gets its own lines.
TEST_F(XMLImportNFeEnergia, AnNFComLineWithoutCSTKeepsNone) {
  std::vector<TLinhaEnergia> wLinhas = {{"0600101", "5253", "2", "100.00", "00", "100.00", "1.65", "1.65"},
                                        {"0600101", "5253", "2", "30.00", "00", "0.00", "0.00", "0.00", true}};
  const std::vector<std::string> cEsperado = {"820|1|1|1", "820|2|-|-"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {NotaEnergia("62", cEmpresa, cDistribuidora, 820, wLinhas)});
    EXPECT_EQ(Registros("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAI", "c.BDORDEMPRO, c.BDCODCSTICMS, c.BDCODCSTPIS", 1),
              cEsperado)
        << wRun;
    ConfereLivros();
  }
  Importa(2, {NotaEnergia("62", cOutra, cDistribuidora, 820, wLinhas)});
  EXPECT_EQ(Registros("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAI", "c.BDORDEMPRO, c.BDCODCSTICMS, c.BDCODCSTPIS", 2),
            cEsperado);
  ConfereLivros();
}
