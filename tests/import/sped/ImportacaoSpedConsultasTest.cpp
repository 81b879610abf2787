// Lookups of the SPED importer's handlers: nozzle numbering per tank and pump, the look-ahead over a
// C100's children read from a generated file through the importer (twice, and for another company),
// and the registry lookups of the F200 lines against rows of the company and of another one: whole
// matches only, texts with quotes and accents, answers kept for the run, none or several reported;
// the end-of-use step of the unattended completion over tanks staged through their manager; the
// writers each pass makes, in the review list by option, flushed at the end of the pass.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "core/uClasses_YK.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedProducaoConjunta.h"
#include "import/stock/uCadastrosCombustivelDBMGR.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedConsultasTest_ {

// The importer with the review and the completion steps left out and its lookup queries counted.
class TImportadorConsultasContadas : public TImportacaoSpedMGR {
public:
  using TImportacaoSpedMGR::TImportacaoSpedMGR;
  int FConsultas = 0;
  void ChamaProcessoTreeView() override {}
  void SetDadosFinais() override {}
  void AtualizarDadosTabelasTemporarias() override {}

protected:
  std::vector<std::vector<Variant>> ConsultaCadastro(const TTextoSQL& prSQL) override {
    ++FConsultas;
    return TImportacaoSpedMGR::ConsultaCadastro(prSQL);
  }
};

// What the look-ahead left at one C100.
struct TDocumentoVisto {
  int FQtdeProd = 0;
  std::map<std::string, std::vector<std::string>> FC191;
  bool FAntecipacao = false;
  bool operator==(const TDocumentoVisto&) const = default;
};

class ImportacaoSpedConsultas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  teste::TArquivosSpedTeste FArquivos{"sped-consultas"};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    teste::EmpresasSpedTeste(FBanco.Conexao(), false);
  }

  std::string Arquivo(const std::vector<std::string>& prLinhas) { return FArquivos.Grava(prLinhas); }

  TImportadorConsultasContadas* Importador(int prEmpresa, const std::string& prArquivo = "") {
    return teste::ImportadorSpedTeste<TImportadorConsultasContadas>(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1),
                                                                    EncodeDate(2024, 3, 31), prArquivo, FCaixas)
        .release();
  }

  static std::vector<std::string> Mensagens(TImportacaoSpedMGR* w) {
    std::vector<std::string> m;
    for (const auto& i : w->GetInconsistenciasKVT()->Itens()) m.push_back(i.FMensagem);
    return m;
  }

  // The registry columns the F200 lookups read, made where this database lacks them.
  bool TemColuna(const std::string& prTabela, const std::string& prColuna) {
    return !FBanco.Conexao()
                .ConsultaSQL("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + prTabela +
                             "' AND RDB$FIELD_NAME = '" + prColuna + "'")
                .empty();
  }
  bool TemTabela(const std::string& prTabela) {
    return !FBanco.Conexao()
                .ConsultaSQL("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + prTabela + "'")
                .empty();
  }
  void Coluna(const std::string& prTabela, const std::string& prColuna, const std::string& prTipo) {
    if (!TemColuna(prTabela, prColuna)) SQL("ALTER TABLE " + prTabela + " ADD " + prColuna + " " + prTipo);
  }
  void Tabela(const std::string& prTabela, const std::string& prDDL) {
    if (!TemTabela(prTabela)) SQL(prDDL);
  }
  void CadastrosImobiliarios() {
    Coluna("OKA_EMP_TCADEMPREENDIMENTO", "BDNOMEEMPRE", "VARCHAR(100)");
    Coluna("OKA_EMP_TCADEMPREENDIMENTO", "BDTIPOEMPREEND", "INTEGER");
    Coluna("OKA_EMP_TCADEMPREENDIMENTO", "BDCODNATEMPREEND", "INTEGER");
    Tabela("OKA_BASE_TTABTIPOEMPREF200",
           "CREATE TABLE OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND INTEGER NOT NULL PRIMARY KEY, "
           "BDTIPOEMPREENDEXP VARCHAR(2))");
    Tabela("OKA_BASE_TTABNATEMPREEND",
           "CREATE TABLE OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND INTEGER NOT NULL PRIMARY KEY, "
           "BDCODNATEMPREXP VARCHAR(2))");
    Tabela("OKA_BASE_TCADUNIDIMOBILIARIA",
           "CREATE TABLE OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP INTEGER NOT NULL, BDCODIGOUNIIMOB INTEGER NOT "
           "NULL, BDDESCRICAO VARCHAR(100), PRIMARY KEY (BDCODEMP, BDCODIGOUNIIMOB))");
    for (const auto& [c, t] : std::vector<std::pair<std::string, std::string>>{
             {"BDCODIGOUNIIMOB", "INTEGER"}, {"BDNRCONTRATO", "VARCHAR(60)"}, {"BDTIPOOPERIMOB", "INTEGER"},
             {"BDDATACONTRATO", "DATE"}, {"BDCODTER", "INTEGER"}, {"BDINFCOMPLEMENTAR", "VARCHAR(200)"},
             {"BDVLRINCIALVENDA", "NUMERIC(15,4)"}, {"BDQTDPARCELAS", "INTEGER"}, {"BDVLRPARCELA", "NUMERIC(15,4)"},
             {"BDVLRCOMISSAO", "NUMERIC(15,4)"}, {"BDCODTIPO", "INTEGER"}, {"BDTIPOCONTABILIZACAO", "INTEGER"}})
      Coluna("OKA_EMP_TMOVOPIMOBILIARIA_F200", c, t);
  }
};

// ---- Nozzles ----------------------------------------------------------------------------------------

TEST_F(ImportacaoSpedConsultas, NozzlesNumberedPerTankAndPumpForTheRun) {
  std::unique_ptr<TImportacaoSpedMGR> w(Importador(1));
  const std::vector<std::tuple<int, int, int>> wCasos = {
      {1, 2, 1}, {1, 2, 2}, {1, 2, 3}, {1, 3, 1}, {2, 1, 1}, {1, 2, 4}, {12, 3, 1}, {1, 23, 1}, {1, 3, 2}};
  for (const auto& [t, b, esperado] : wCasos) EXPECT_EQ(w->GetCodigoBico(t, b), esperado) << t << "-" << b;
}

// ---- Look-ahead over a C100 -------------------------------------------------------------------------

std::string C100(const std::string& prNumero) {
  return "|C100|0|1|FOR1|55|00|1|" + prNumero + "||01032024|01032024|100,00|0|0|0|100,00|0|0|0|0|100,00|18,00|0|0|0|0|0|0|0|";
}
std::string C170(const std::string& prItem, const std::string& prCST, const std::string& prCFOP,
                 const std::string& prAliq) {
  return "|C170|" + prItem + "|P1|PRODUTO|1|UN|50,00|0|0|" + prCST + "|" + prCFOP + "||50,00|" + prAliq + "|9,00|";
}

// A C170 line of the 38 fields of the layout: an item of 50,00 of CST 000 and CFOP 5102 at the
// rate given, with its ST, IPI, PIS and COFINS fields and account.
std::string C170Completo(const std::string& prItem, const std::string& prAliq) {
  return "|C170|" + prItem + "|P1|PRODUTO|1|UN|50,00|0|0|000|5102||50,00|" + prAliq +
         "|6,00|0|0|0|0|50|999|0|0|0|01|50,00|1,65|0|0|0,83|01|50,00|7,6|0|0|3,80|1.1.01|0|";
}

std::vector<std::string> ArquivoDocumentos() {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0990|3|",
          "|C001|0|",
          // Three items under two keys; the FCP of the 18% C190 spread over two C191 lines; an
          // anticipation adjustment.
          C100("101"),
          C170("1", "000", "1102", "18"),
          C170("2", "000", "1102", "18"),
          C170("3", "060", "1403", "0"),
          "|C190|000|1102|18|100,00|100,00|18,00|0|0|0|0||",
          "|C191|1,50|0|0|",
          "|C191|0,25|0|0|",
          "|C190|060|1403|0|50,00|0|0|0|0|0|0||",
          "|C195|1|OBS|",
          "|C197|RS99993005|AJUSTE|P1|0|0|0|0|",
          // Followed at once by another document.
          C100("102"),
          // C191 lines without items are not counted.
          C100("103"),
          "|C190|000|1102|18|100,00|100,00|18,00|0|0|0|0||",
          "|C191|9,00|0|0|",
          // The same text as the first document's line: its own children are read.
          C100("101"),
          C170("1", "000", "5102", "12"),
          "|C190|000|5102|12|50,00|50,00|6,00|0|0|0|0||",
          "|C191|2,00|0|0|",
          // Items of all their fields, as the files carry them: the key of each is read from its
          // own CST, CFOP and rate, not from the fields after them.
          C100("104"),
          C170Completo("1", "12"),
          C170Completo("2", "12"),
          "|C190|000|5102|12|100,00|100,00|12,00|0|0|0|0||",
          "|C191|3,00|0|0|",
          "|C990|25|",
          "|9001|0|",
          "|9990|2|",
          "|9999|32|"};
}

TEST_F(ImportacaoSpedConsultas, LookAheadCountsItemsAndFcpOfEachDocument) {
  const std::string wArquivo = Arquivo(ArquivoDocumentos());
  const std::vector<TDocumentoVisto> wEsperado = {
      {3, {{"000.1102.18", {"2|1,75||100"}}, {"060.1403.0", {"1"}}}, true},
      {0, {}, false},
      {0, {}, false},
      {1, {{"000.5102.12", {"1|2||50"}}}, false},
      {2, {{"000.5102.12", {"2|3||100"}}}, false},
  };
  // The run twice over one file; then another company with its own file.
  for (const auto& [wEmpresa, wNomeArquivo] :
       std::vector<std::pair<int, std::string>>{{1, wArquivo}, {1, wArquivo}}) {
    std::unique_ptr<TImportadorConsultasContadas> w(Importador(wEmpresa, wNomeArquivo));
    std::vector<TDocumentoVisto> wVistos;
    TImportadorConsultasContadas* p = w.get();
    w->SetHandlerRegistro("C100", [p, &wVistos] {
      p->FPossuiAjusteAntecipacao = false;
      p->GetDadosProdutos();
      wVistos.push_back({p->FQtdeProd, p->FListaDadosC191, p->FPossuiAjusteAntecipacao});
    });
    w->Execute();
    EXPECT_EQ(wVistos, wEsperado);
  }
  std::vector<std::string> wOutra = ArquivoDocumentos();
  wOutra[0] = "|0000|017|0|01032024|31032024|OUTRA|98765432000198||SP|123|3550308||A|1|";
  std::unique_ptr<TImportadorConsultasContadas> w(Importador(4, Arquivo(wOutra)));
  std::vector<int> wQtde;
  TImportadorConsultasContadas* p = w.get();
  w->SetHandlerRegistro("C100", [p, &wQtde] {
    p->GetDadosProdutos();
    wQtde.push_back(p->FQtdeProd);
  });
  w->Execute();
  EXPECT_EQ(wQtde, (std::vector<int>{3, 0, 0, 1, 2}));
}

// ---- Registry lookups of the F200 lines ---------------------------------------------------------------

TEST_F(ImportacaoSpedConsultas, ParticipantByDocumentWithItsLatestName) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (7, 'Comprador', '11.222.333/0001-81')");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202301, 'Nome antigo')");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202403, 'Nome novo')");
  std::unique_ptr<TImportadorConsultasContadas> w(Importador(1));
  const int i = w->GetIndexCodTer("11222333000181");
  ASSERT_GE(i, 0);
  EXPECT_EQ(w->GetDadosTerceiro(i).FCodigo, 7);
  EXPECT_EQ(w->GetDadosTerceiro(i).FNome, "Nome novo");
  EXPECT_EQ(w->GetIndexCodTer("11.222.333/0001-81"), i);
  EXPECT_EQ(w->FConsultas, 1);
  EXPECT_EQ(w->GetIndexCodTer("99888777000166"), -1);
  EXPECT_EQ(w->GetIndexCodTer("99888777000166"), -1);
  EXPECT_EQ(w->FConsultas, 2);
  EXPECT_EQ(w->GetIndexCodTer("  "), -1);
  EXPECT_EQ(w->FConsultas, 2);
}

TEST_F(ImportacaoSpedConsultas, DevelopmentsAndUnitsMatchWholeNamesOnly) {
  CadastrosImobiliarios();
  SQL("INSERT INTO OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) VALUES (1, '01')");
  SQL("INSERT INTO OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) VALUES (2, '02')");
  SQL("INSERT INTO OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) VALUES (1, '01')");
  const auto Empre = [this](int prEmp, int prCod, const std::string& prNome, int prTipo) {
    TTextoSQL s("INSERT INTO OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, "
                "BDTIPOEMPREEND, BDCODNATEMPREEND) VALUES (");
    s << prEmp << ", " << prCod << ", ";
    s.Literal(prNome);
    s << ", " << prTipo << ", 1)";
    SQL(s.Texto());
  };
  Empre(1, 10, "Vila D'Oeste", 1);
  Empre(1, 11, "Edifício São João", 1);
  Empre(1, 12, "Residencial Sol", 1);
  Empre(1, 13, "Residencial Sol", 2);
  Empre(1, 14, "Torre Dupla", 1);
  Empre(1, 15, "torre dupla", 1);
  Empre(4, 20, "Parque Norte", 1);
  const auto Unid = [this](int prEmp, int prCod, const std::string& prDescricao) {
    TTextoSQL s("INSERT INTO OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, "
                "BDDESCRICAO) VALUES (");
    s << prEmp << ", " << (prEmp == 1 ? 10 : 20) << ", " << prCod << ", ";
    s.Literal(prDescricao);
    s << ")";
    SQL(s.Texto());
  };
  Unid(1, 1, "Ed. 112");
  Unid(1, 2, "12");
  Unid(1, 3, "Apto 5");
  Unid(1, 4, "APTO 5 ");
  Unid(1, 5, "Sala Única");
  std::unique_ptr<TImportadorConsultasContadas> w(Importador(1));
  struct TCaso {
    std::string FNome, FTipo;
    int FCodigo;  // 0: not found
  };
  for (const TCaso& c : std::vector<TCaso>{{"Vila D'Oeste", "1", 10},
                                           {"  EDIFÍCIO SÃO JOÃO ", "01", 11},
                                           {"residencial sol", "2", 13},
                                           {"Residencial Sol", "01", 12},
                                           {"Residencial", "1", 0},
                                           {"Torre Dupla", "1", 0},
                                           {"Parque Norte", "1", 0},
                                           {"Vila D\"Oeste", "1", 0}}) {
    const int i = w->GetIndexEmpre(c.FNome, c.FTipo, "1");
    EXPECT_EQ(i >= 0 ? w->GetDadosEmpre(i).FCodigo : 0, c.FCodigo) << c.FNome;
  }
  for (const auto& [wNome, wCodigo] : std::vector<std::pair<std::string, int>>{
           {"12", 2}, {" 12 ", 2}, {"1", 0}, {"Ed. 11", 0}, {"Apto 5", 0}, {"SALA ÚNICA", 5}, {"sala única", 5}}) {
    const int i = w->GetIndexUnidImob(wNome);
    EXPECT_EQ(i >= 0 ? w->GetDadosUnidImob(i).FCodigo : 0, wCodigo) << wNome;
  }
  // Answers kept for the run, found or not, each reported once.
  const int wConsultas = w->FConsultas;
  const size_t wAvisos = Mensagens(w.get()).size();
  EXPECT_EQ(w->GetDadosEmpre(w->GetIndexEmpre("Vila D'Oeste ", "01", "01")).FCodigo, 10);
  EXPECT_EQ(w->GetIndexEmpre("Torre Dupla", "1", "1"), -1);
  EXPECT_EQ(w->GetIndexUnidImob("1"), -1);
  EXPECT_EQ(w->FConsultas, wConsultas);
  EXPECT_EQ(Mensagens(w.get()).size(), wAvisos);
  const std::vector<std::string> m = Mensagens(w.get());
  EXPECT_NE(std::find(m.begin(), m.end(),
                      "Empreendimento cadastrado mais de uma vez na empresa 1: 'Torre Dupla' (tipo 01, natureza 01)."),
            m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "Unidade imobiliária não cadastrada na empresa 1: '1'."), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "Unidade imobiliária cadastrada mais de uma vez na empresa 1: 'Apto 5'."),
            m.end());
  // Within a development: its own units only.
  const int wNoEmpre = w->GetIndexUnidImob("12", 10);
  ASSERT_GE(wNoEmpre, 0);
  EXPECT_EQ(w->GetDadosUnidImob(wNoEmpre).FCodigo, 2);
  EXPECT_EQ(w->GetIndexUnidImob("12", 11), -1);
  // The other company's development is its own.
  std::unique_ptr<TImportadorConsultasContadas> o(Importador(4));
  const int i = o->GetIndexEmpre("parque norte", "1", "1");
  ASSERT_GE(i, 0);
  EXPECT_EQ(o->GetDadosEmpre(i).FCodigo, 20);
  EXPECT_EQ(o->GetIndexEmpre("Vila D'Oeste", "1", "1"), -1);
}

TEST_F(ImportacaoSpedConsultas, OperationOfADevelopmentAndUnitWithItsLatestPayment) {
  CadastrosImobiliarios();
  SQL("INSERT INTO OKA_BASE_TTABTIPOEMPREF200 (BDTIPOEMPREEND, BDTIPOEMPREENDEXP) VALUES (1, '01')");
  SQL("INSERT INTO OKA_BASE_TTABNATEMPREEND (BDCODNATEMPREEND, BDCODNATEMPREXP) VALUES (1, '01')");
  SQL("INSERT INTO OKA_EMP_TCADEMPREENDIMENTO (BDCODEMP, BDCODEMPREENDIMENTO, BDNOMEEMPRE, BDTIPOEMPREEND, "
      "BDCODNATEMPREEND) VALUES (1, 10, 'Vila D''Oeste', 1, 1)");
  SQL("INSERT INTO OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, BDDESCRICAO) "
      "VALUES (1, 10, 2, '12')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (7, 'Comprador', '11.222.333/0001-81')");
  const auto Oper = [this](int prChave, const std::string& prContrato, int prTer) {
    TTextoSQL s("INSERT INTO OKA_EMP_TMOVOPIMOBILIARIA_F200 (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB, "
                "BDNRCONTRATO, BDTIPOOPERIMOB, BDDATACONTRATO, BDCODTER, BDVLRINCIALVENDA, BDQTDPARCELAS) VALUES (1, ");
    s << prChave << ", 10, 2, ";
    s.Literal(prContrato);
    s << ", 1, '2024-01-10', " << prTer << ", 250000.0000, 24)";
    SQL(s.Texto());
  };
  Oper(1, "123", 7);
  Oper(2, "12", 7);
  Oper(3, "C-9", 8);
  Oper(4, "C-9", 9);
  for (int o = 1; o <= 3; ++o)
    SQL("INSERT INTO OKA_EMP_TMOVOPIMOBI_F200_PGTO (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDDATAPGTO) VALUES (1, 2, " +
        std::to_string(o) + ", '2024-03-0" + std::to_string(o) + "')");
  std::unique_ptr<TImportadorConsultasContadas> w(Importador(1));
  const int e = w->GetIndexEmpre("Vila D'Oeste", "1", "1"), u = w->GetIndexUnidImob("12");
  ASSERT_GE(e, 0);
  ASSERT_GE(u, 0);
  // Without a development or unit nothing is asked.
  const int wAntes = w->FConsultas;
  EXPECT_EQ(w->GetIndexLanOperImob(-1, u, TDateTime(0), "", TDateTime(0), "12"), -1);
  EXPECT_EQ(w->GetIndexLanOperImob(e, -1, TDateTime(0), "", TDateTime(0), "12"), -1);
  EXPECT_EQ(w->FConsultas, wAntes);
  // Contract "12" is not "123": the latest payment of the operation of contract 12.
  const int i = w->GetIndexLanOperImob(e, u, TDateTime(0), "11222333000181", EncodeDate(2024, 1, 10), " 12 ");
  ASSERT_GE(i, 0);
  const TDadosLanOperImob& d = w->GetDadosLanOperImob(i);
  EXPECT_EQ(d.FCodEmp, 1);
  EXPECT_EQ(d.FChave, 2);
  EXPECT_EQ(d.FOrdem, 3);
  EXPECT_EQ(d.FNumCont, "12");
  EXPECT_EQ(d.FCODTERLay, 7);
  EXPECT_EQ(d.bdQTDPARCELAS, 24);
  EXPECT_EQ(d.BDVLRINCIALVENDA, Currency::Parse("250000"));
  // A payment date narrows to its order.
  const int p = w->GetIndexLanOperImob(e, u, EncodeDate(2024, 3, 2), "", TDateTime(0), "12");
  ASSERT_GE(p, 0);
  EXPECT_EQ(w->GetDadosLanOperImob(p).FOrdem, 2);
  // Two operations of one contract: reported, none taken.
  EXPECT_EQ(w->GetIndexLanOperImob(e, u, TDateTime(0), "", TDateTime(0), "c-9"), -1);
  EXPECT_EQ(w->GetIndexLanOperImob(e, u, TDateTime(0), "", TDateTime(0), "1"), -1);
  const int wDepois = w->FConsultas;
  EXPECT_EQ(w->GetIndexLanOperImob(e, u, TDateTime(0), "", TDateTime(0), "c-9"), -1);
  EXPECT_EQ(w->GetIndexLanOperImob(e, u, TDateTime(0), "11222333000181", EncodeDate(2024, 1, 10), " 12 "), i);
  EXPECT_EQ(w->FConsultas, wDepois);
  const std::vector<std::string> m = Mensagens(w.get());
  EXPECT_EQ(std::count(m.begin(), m.end(),
                       "Mais de uma operação imobiliária encontrada na empresa 1 para o empreendimento 'Vila D'Oeste', "
                       "unidade '12', contrato 'c-9'."),
            1);
}

}  // namespace ImportacaoSpedConsultasTest_

namespace ImportacaoSpedConsultasTest_ {

// ---- Unattended completion ----------------------------------------------------------------------------

TEST_F(ImportacaoSpedConsultas, TanksUsedOnceOfTheRunCompanyLoseTheirEndOfUse) {
  auto* s = new TComponent(FDono.get());
  auto* t = TOKA_EMP_TCADTANQUEMGR::CreateMgr(s, true, 1);
  struct TCaso {
    int FEmp, FNumero;
    Variant FUsado;
    bool FFimMantido;
  };
  const std::vector<TCaso> wCasos = {{1, 3, Variant(1), false}, {1, 1, Variant(2), true}, {1, 2, Variant(), true},
                                     {4, 1, Variant(1), true},  {1, 5, Variant(1), false}, {1, 4, Variant(0), true}};
  for (const TCaso& c : wCasos) {
    t->Append();
    t->SetCODEMP(c.FEmp);
    t->SetCODTANQUE(c.FNumero);
    t->SetNUMERO(c.FNumero);
    t->SetDTFIMUSO(EncodeDate(2024, 3, 20));
    if (!c.FUsado.IsNull()) t->FN("BDQTDUSADO").SetAsInteger(c.FUsado.AsInteger());
    t->Post();
  }
  std::unique_ptr<TImportadorConsultasContadas> w(Importador(1));
  for (int wVez = 0; wVez < 2; ++wVez) {  // a second call changes nothing more
    w->AjustaDataFimTanque(*t);
    EXPECT_EQ(t->RecordCount(), static_cast<int>(wCasos.size()));
    for (const TCaso& c : wCasos) {
      ASSERT_TRUE(t->SearchKey("BDCODEMP;BDCODTANQUE", {Variant(c.FEmp), Variant(c.FNumero)}));
      EXPECT_EQ(!t->FN("BDDTFIMUSO").IsNull(), c.FFimMantido) << c.FEmp << "/" << c.FNumero;
    }
  }
}

}  // namespace ImportacaoSpedConsultasTest_

namespace ImportacaoSpedConsultasTest_ {

// ---- Objects of each pass -------------------------------------------------------------------------------

TEST_F(ImportacaoSpedConsultas, EachPassMakesItsJointProductionWritersAndFlushesThemAtItsEnd) {
  const std::vector<std::string> wLinhas = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
      "|0001|0|", "|0990|3|", "|K001|0|", "|K290|01032024|31032024|OP-1|", "|K291|P1|10,000|",
      "|K290|01032024|31032024|OP-2|", "|K990|5|", "|9001|0|", "|9990|2|", "|9999|11|"};
  const std::string wArquivo = Arquivo(wLinhas);
  for (bool wBlocoK : {true, false, true}) {
    std::unique_ptr<TImportadorConsultasContadas> w(Importador(1, wArquivo));
    FCaixas.push_back(std::make_unique<TCheckBox_Padrao_KVT>(nullptr));
    FCaixas.back()->SetChecked(wBlocoK);
    w->SetEditCkProdutoEstoque(FCaixas.back().get());
    w->Execute();
    TImportacaoSpedProducaoConjunta* p = w->GetImportacaoProducaoConjunta();
    ASSERT_NE(p, nullptr);
    TDAOFactory* k290 = p->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
    const auto wLista = w->GetListaDAOImportacao();
    // Joint production is confirmed whatever the block K option.
    EXPECT_EQ(std::count(wLista.begin(), wLista.end(), k290), 1) << wBlocoK;
    // The run's own flush at the end of the pass sent both headers to its session.
    EXPECT_EQ(FBanco.Conexao()
                  .ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDSESSAO = " +
                            std::to_string(k290->GetSessaoImp()))
                  .AsInteger(),
              2);
    // A new pass frees the writers of the one before and leaves the review list without them.
    w->CriaDAONodos();
    const auto wNova = w->GetListaDAOImportacao();
    TDAOFactory* wK290Nova = w->GetImportacaoProducaoConjunta()->GetImportacaoK290()->GetOKA_EMP_TMOVK290();
    EXPECT_EQ(std::count(wNova.begin(), wNova.end(), wK290Nova), 1);
    // A freed writer's address may come back as any writer of the new pass (the allocator reuses
    // it), so the list is judged by its entries: each once, as many as the pass before had — an
    // entry left over from that pass would make it longer.
    EXPECT_EQ(std::set<TDAOFactory*>(wNova.begin(), wNova.end()).size(), wNova.size());
    EXPECT_EQ(wNova.size(), wLista.size());
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
  EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
}

}  // namespace ImportacaoSpedConsultasTest_

namespace ImportacaoSpedConsultasTest_ {

TEST_F(ImportacaoSpedConsultas, FreeingTheImporterSendsNothingStaged) {
  auto* w = Importador(1);
  w->CriaDAONodos();
  TImportacaoK290* r = w->GetImportacaoProducaoConjunta()->GetImportacaoK290();
  const int wSessao = r->GetOKA_EMP_TMOVK290()->GetSessaoImp();
  for (int k = 0; k < 2; ++k) {
    r->InicializaVariaveis();
    r->SetCodEmpLay(1);
    r->SetDataIniLay(EncodeDate(2024, 3, 1));
    r->SetDataFinLay(EncodeDate(2024, 3, 31));
    r->SetRefLanLay(202403);
    r->SetRegistro();
  }
  EXPECT_EQ(r->GetOKA_EMP_TMOVK290()->RecordCount(), 2);
  delete w;
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVK290_TEMP WHERE BDSESSAO = " + std::to_string(wSessao))
                .AsInteger(),
            0);
}

}  // namespace ImportacaoSpedConsultasTest_
