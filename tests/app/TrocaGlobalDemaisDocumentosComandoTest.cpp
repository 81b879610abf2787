// "escrita troca-global" over other documents (F100) as a user runs it after "escrita importar
// demais-documentos": the participant of every legal entity's document replaced by the list mode,
// the CST of COFINS put to none, an SCP without registry not written; the other company's documents
// untouched; each run twice; the ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace TrocaGlobalDemaisDocumentosComandoTest_ {

// A line of 82 columns from its values by column (from 1), each between double quotes.
std::string LinhaF100(const std::map<int, std::string>& prValores) {
  std::string w;
  for (int p = 1; p <= 82; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// A rent paid to participant prDocumento (nature of the credit base 05, rents of buildings): PIS and
// COFINS of CST 50, the withheld PIS, COFINS and CSLL; prTipo the document type (none: empty).
std::string Aluguel(const std::string& prNumero, const std::string& prDocumento, const std::string& prValor,
                    const std::string& prTipo = {}, const std::string& prNatureza = "05") {
  return LinhaF100({{1, prTipo},   {2, "0"},      {3, prDocumento}, {5, "20240310"}, {6, prNumero},  {7, "V"},
                    {8, prValor},  {11, "50"},       {12, prValor},   {13, "1.65"},   {15, "50"},
                    {16, prValor}, {17, "7.60"},     {19, prNatureza},          {21, "Aluguel " + prNumero},     {23, "6.50"},
                    {25, "30.00"}, {27, "10.00"},    {29, "3"}});
}

class TrocaGlobalDemaisDocumentosComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    // The participants: two legal entities and a person.
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Locador --especie NFSE", s), 0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 2 --participante 98765432000198 --nome-participante \"Novo Locador\" "
                      "--especie NFSE",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 2 --participante 529.982.247-25 --nome-participante Pessoa --especie NFSE", s),
              0)
        << s;
  }
  // The on-line plan of both companies and the accounts of the rents' type, in cash and on credit,
  // with those of the withholdings, as the office configures them on their screens.
  void ContasDosAlugueis() {
    auto& c = FBanco.Conexao();
    for (const char* e : {"1", "2"}) {
      c.ExecSQL(std::string("update TEMPRESAS_REF set BDCODPLAPADRAO = 3, BDCODHIST = 4 where BDCODEMP = ") + e);
      c.ExecSQL(std::string("update or insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) "
                            "values (") + e + ", 202401, 1) matching (BDCODEMP, BDREFERENCIA)");
    }
    c.ExecSQL("update or insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, "
              "BDTIPOINTCOFINS) values (1, 0, 0, 0, 0) matching (BDCODPLANOONLINE)");
    c.ExecSQL("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (7, 'Aluguel')");
    // The row of the official table of the natures of the credit base the rents carry, as an office
    // database holds it (the template of the command tests comes without it).
    c.ExecSQL("update or insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) values (5, "
              "'Aluguéis de prédios', 5) matching (BDNAT_BC_CRED)");
    int wChave = 0;
    for (const char* o : {"AQUI", "REC"}) {
      const std::string k = o;
      const struct {
        std::string Formula;
        int Debito, Credito;
      } cContas[] = {{"DEMDOCVOP" + k + "OPE(7)", 3101, 1101}, {"DEMDOCPOP" + k + "OPE(7)", 3101, 2101},
                     {"DEMDOCVOP" + k + "PIS(7)", 1201, 3201},  {"DEMDOCPOP" + k + "PIS(7)", 1201, 3201},
                     {"DEMDOCVOP" + k + "COF(7)", 1202, 3202},  {"DEMDOCPOP" + k + "COF(7)", 1202, 3202},
                     {"DEMDOCOP" + k + "RETPIS", 0, 2161},      {"DEMDOCOP" + k + "RETCOF", 0, 2162},
                     {"DEMDOCOP" + k + "RETCSLL", 0, 2163}};
      for (const auto& x : cContas)
        c.ExecSQL("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV) values (" + std::to_string(++wChave) + ", 1, '" + x.Formula + "', " +
                  std::to_string(x.Debito) + ", " + std::to_string(x.Credito) + ")");
    }
  }
  int Participante(const std::string& prDocumento) {
    return static_cast<int>(Valor("select BDCODTER from TTERCEIRO where BDCGCTER = '" + prDocumento + "'"));
  }
  std::vector<std::string> Documentos(int prEmp) {
    return Linhas("select d.BDNUMDOC, t.BDNOMETER, d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDCODSCP, d.BDREFSOC, d.BDCODTIPO "
                  "from OKA_EMP_TMOVDEMAISDOC_F100 d join TTERCEIRO t on t.BDCODTER = d.BDCODTER where d.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  }
};

TEST_F(TrocaGlobalDemaisDocumentosComando, ParticipanteDasPessoasJuridicasCSTeSCP) {
  std::string s;
  const std::string a = GravaLinhas("demais.txt", {Aluguel("301", "12.345.678/0001-95", "1500.00"),
                                                   Aluguel("302", "529.982.247-25", "2750.40")});
  for (const char* e : {"1", "2"})
    ASSERT_EQ(Escrita(std::string("importar demais-documentos --inicio 2024-03-01 --fim 2024-03-31 --empresa ") + e + " " +
                          teste::EmAspasShell(a),
                      s),
              0)
        << s;
  const auto wAntes = Documentos(1);
  ASSERT_EQ(wAntes.size(), 2u);
  const auto wOutra = Documentos(2);
  ConfereLivros("importação");
  const std::string wNovo = std::to_string(Participante("98.765.432/0001-98"));
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-aqui ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    // Every legal entity's document, whatever the de.
    EXPECT_EQ(Escrita(b + "--participante 999:" + wNovo + " --participante-tipo pj --cst-cofins 50:0", s), 0) << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    const auto w = Documentos(1);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].substr(0, w[0].find('|', 4)), "301|Novo Locador");
    EXPECT_EQ(w[1].substr(0, w[1].find('|', 4)), "302|Pessoa");
    for (const auto& l : w) EXPECT_NE(l.find("|-|-|-|131"), std::string::npos) << l;  // COFINS CST none, no SCP
    EXPECT_EQ(Documentos(2), wOutra);
    ConfereLivros("participante");
  }
  // An SCP the company does not have is not written; an empty para keeps none.
  const auto wAgora = Documentos(1);
  EXPECT_EQ(Escrita(b + "--scp :7", s), 0) << s;
  EXPECT_EQ(Documentos(1), wAgora);
  // The rural-producer data: the documents' type posts on no producer's cash or bank account of the
  // company's chart, so none gets a producer row; the run goes through and changes nothing.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--imovel-rural :4 --tipo-lancamento-pr :2 --tipo-movimento-pr :1 --conta-bancaria-pr :12", s),
              0)
        << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVDEMAISDOCPR"), std::vector<std::string>{"0"});
    EXPECT_EQ(Documentos(1), wAgora);
    EXPECT_EQ(Documentos(2), wOutra);
    ConfereLivros("produtor rural");
  }
  // The pairs of other kinds are a bad command line on other documents, and the other documents'
  // ones on other kinds.
  for (const char* o : {"--natureza 5102:5405", "--especie :NF", "--modelo 55:65", "--filtro-natureza 5102",
                        "--participante-tipo xx --participante 1:2"}) {
    SCOPED_TRACE(o);
    EXPECT_EQ(Escrita(b + o, s), 2) << s;
  }
  EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --natureza-receita 1:2", s), 2) << s;
  // The currency is a pair of the entries too, but not of the readings.
  EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z --moeda 1:2", s), 2) << s;
  EXPECT_EQ(Documentos(2), wOutra);
  ConfereLivros("fim");
}

// The nature of the withholding of the documents' withholding rows: company 1's rents imported with
// nature 03 (legal entities of private law) taken to 01 (federal bodies) hold what company 2's
// same file with 01 holds; para empty takes the nature away and de empty gives it back only to the
// rows without one; company 2's rows stay as imported; the postings do not change; twice the same.
TEST_F(TrocaGlobalDemaisDocumentosComando, NaturezaDaRetencaoDasLinhasDeRetencao) {
  std::string s;
  // Two rows of the official table of the natures of the withholding, as a database of the office
  // holds them (the template of the command tests comes without them).
  for (const char* r : {"1, '01', 'Retenção por Órgãos, Autarquias e Fundações Federais'",
                        "3, '03', 'Retenção por Pessoas Jurídicas de Direito Privado'"})
    FBanco.Conexao().ExecSQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDREGEXP, "
                                         "BDDESCRICAO) VALUES (") + r + ") MATCHING (BDCODIND_NAT_RET)");
  auto wArquivo = [&](const char* prNome, const std::string& prNatureza) {
    std::vector<std::string> w;
    for (const auto& [n, v] : std::vector<std::pair<std::string, std::string>>{{"301", "1500.00"}, {"302", "2750.40"}}) {
      std::string l = Aluguel(n, "12.345.678/0001-95", v);
      // Column 29, the nature of the withholding.
      size_t p = 0;
      for (int k = 1; k < 29; ++k) p = l.find(',', p) + 1;
      l.replace(p, l.find(',', p) - p, "\"" + prNatureza + "\"");
      w.push_back(l);
    }
    return GravaLinhas(prNome, w);
  };
  for (const auto& [e, n] : std::vector<std::pair<std::string, std::string>>{{"1", "3"}, {"2", "1"}})
    ASSERT_EQ(Escrita("importar demais-documentos --inicio 2024-03-01 --fim 2024-03-31 --empresa " + e + " " +
                          teste::EmAspasShell(wArquivo(("demais-" + e + ".txt").c_str(), n)),
                      s),
              0)
        << s;
  auto wRetencoes = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, coalesce(r.BDCODIND_NAT_RET, 0), cast(r.BDVLRPIS as numeric(18,2)), "
                  "cast(r.BDVLRCOFINS as numeric(18,2)), cast(r.BDVLRCSOCIAL as numeric(18,2)) from "
                  "OKA_EMP_TMOVDEMAISDOC_F100 d join OKA_EMP_TMOVDEMRET r on (r.BDCODEMP = d.BDCODEMP and r.BDCHAVE = "
                  "d.BDCHAVE) where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1");
  };
  auto wLancamentos = [&](int prEmp) {
    return Linhas("select l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as numeric(18,2)) from QNAB_EMPRESAS_TLAN l where "
                  "l.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3");
  };
  auto Codigo = [&](const char* prExp) {
    const auto w = Linhas(std::string("select BDCODIND_NAT_RET from OKA_BASE_TIND_NAT_RET where trim(BDREGEXP) = '") +
                          prExp + "'");
    return w.size() == 1 ? w[0] : std::string();
  };
  const std::string w01 = Codigo("01"), w03 = Codigo("03");
  ASSERT_FALSE(w01.empty());
  ASSERT_FALSE(w03.empty());
  const auto wAntes = wRetencoes(1);
  const auto wOutra = wRetencoes(2);
  ASSERT_EQ(wAntes.size(), 2u);
  for (const auto& l : wAntes) EXPECT_NE(l.find("|" + w03 + "|"), std::string::npos) << l;
  for (const auto& l : wOutra) EXPECT_NE(l.find("|" + w01 + "|"), std::string::npos) << l;
  const auto wLivro = wLancamentos(1);
  ConfereLivros("importação");
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-aqui ";
  struct TPasso {
    std::string Par;
    std::vector<std::string> Esperado;
  };
  std::vector<std::string> wSem;
  for (auto l : wAntes) wSem.push_back(l.replace(l.find("|" + w03 + "|"), w03.size() + 2, "|0|"));
  for (const TPasso& p : std::vector<TPasso>{{w03 + ":" + w01, wOutra}, {w01 + ":", wSem}, {":" + w03, wAntes}}) {
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(p.Par + " " + std::to_string(wVez));
      EXPECT_EQ(Escrita(b + "--natureza-retencao " + p.Par, s), 0) << s;
      EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
      EXPECT_EQ(wRetencoes(1), p.Esperado);
      EXPECT_EQ(wRetencoes(2), wOutra);
      EXPECT_EQ(wLancamentos(1), wLivro);
      ConfereLivros("natureza da retenção");
    }
  }
  // The INSS is not a pair of other documents.
  for (const char* o : {"--receita-inss :1162"}) {
    SCOPED_TRACE(o);
    EXPECT_EQ(Escrita(b + o, s), 2) << s;
  }
  EXPECT_EQ(wRetencoes(1), wAntes);
}

// A rent imported without the nature of its credit base is listed and stored without postings (the
// import posts only the documents its review finds nothing to say about); a replace posts it again
// as a save does (a save posts such a document), with the postings of the same rent of nature 05:
// the company's book after the replace holds the rent of nature 05's postings twice. The second run
// the same; company 2, of the same file, keeps its book.
TEST_F(TrocaGlobalDemaisDocumentosComando, DocumentoSemNaturezaDaBaseEPostadoComoNumaGravacao) {
  std::string s;
  ContasDosAlugueis();
  const std::string a = GravaLinhas("demais.txt", {Aluguel("401", "12.345.678/0001-95", "1500.00", "7"),
                                                   Aluguel("402", "12.345.678/0001-95", "1500.00", "7", "")});
  for (const char* e : {"1", "2"}) {
    Escrita(std::string("importar demais-documentos --inicio 2024-03-01 --fim 2024-03-31 --empresa ") + e + " " +
                teste::EmAspasShell(a),
            s);
    EXPECT_NE(s.find("Natureza da base de crédito obrigatória"), std::string::npos) << s;
  }
  ASSERT_EQ(Linhas("select BDNUMDOC, coalesce(BDNAT_BC_CRED, 0) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1 "
                   "order by 1"),
            (std::vector<std::string>{"401|5", "402|0"}));
  auto wLivro = [&](int prEmp) {
    return Linhas("select l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as numeric(18,2)) from QNAB_EMPRESAS_TLAN l where "
                  "l.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3");
  };
  auto wPostados = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, count(t.BDCHAVEDEMDOC) from OKA_EMP_TMOVDEMAISDOC_F100 d left join "
                  "TOL_OKA_EMP_TMOVDEMAISDOC t on (t.BDCODEMP = d.BDCODEMP and t.BDCHAVEDEMDOC = d.BDCHAVE) where "
                  "d.BDCODEMP = " + std::to_string(prEmp) + " group by 1 order by 1");
  };
  const auto wUm = wLivro(1);
  ASSERT_FALSE(wUm.empty());
  const auto wPostadosAntes = wPostados(1);
  ASSERT_EQ(wPostadosAntes.size(), 2u);
  EXPECT_EQ(wPostadosAntes[1], "402|0");
  std::vector<std::string> wDobrado;
  for (const auto& l : wUm) wDobrado.insert(wDobrado.end(), {l, l});
  const auto wOutra = wLivro(2);
  ConfereLivros("importação");
  const std::string wNovo = std::to_string(Participante("98.765.432/0001-98"));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-aqui "
                      "--participante " + std::to_string(Participante("12.345.678/0001-95")) + ":" + wNovo,
                      s),
              0)
        << s;
    EXPECT_EQ(wLivro(1), wDobrado);
    const auto w = wPostados(1);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1].substr(w[1].find('|')), wPostadosAntes[0].substr(wPostadosAntes[0].find('|'))) << w[1];
    EXPECT_EQ(wLivro(2), wOutra);
    ConfereLivros("participante");
  }
}

// The payment condition of the documents: company 1's rents, imported in cash, taken on credit once
// the company generates its installments with its payment plan, hold what company 2's same file
// imported on credit holds (condition, installments of the plan, less the withholdings the company
// deducts, and the postings), and each goes pending once a run; before the company generates
// installments they go on credit without any; on credit back to cash takes the installments away
// and the documents are as imported again; each run twice, company 2 untouched.
TEST_F(TrocaGlobalDemaisDocumentosComando, CondicaoDePagamentoComAsParcelasDoPlanoDaEmpresa) {
  std::string s;
  const std::string a = GravaLinhas("demais.txt", {Aluguel("301", "12.345.678/0001-95", "1500.00", "7"),
                                                   Aluguel("302", "12.345.678/0001-95", "2750.40", "7")});
  ContasDosAlugueis();
  // The payment plan and the company's installment settings, stored as their screens store them (no
  // command sets them): two installments, at 15 and 45 days, less the PIS, COFINS and CSLL withheld.
  auto& c = FBanco.Conexao();
  c.ExecSQL("insert into TPLANO_PAGAMENTO (BDCODIGOPLA, BDQTDPARCELAS, BDNUMDIAS) values (4, 2, 0)");
  c.ExecSQL("insert into TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) values (4, 1, 15)");
  c.ExecSQL("insert into TPLANO_PAGAMENTO_DIAS (BDCODIGOPLA, BDORDEM, BDDIAS) values (4, 2, 45)");
  auto wParcelasAutomaticas = [&](int prEmp) {
    FBanco.Conexao().ExecSQL("update TEMPRESAS set BDLANCAPARCELAAUTO = 'TRUE', BDMANTERPARCELAS = 'FALSE', "
                             "BDCODIGOPLA = 4, BDRETPARPIS = 'TRUE', BDRETPARCOFINS = 'TRUE', BDRETPARCSLL = 'TRUE' "
                             "where BDCODEMP = " + std::to_string(prEmp));
  };
  wParcelasAutomaticas(2);
  for (const char* e : {"1", "2"})
    ASSERT_EQ(Escrita(std::string("importar demais-documentos --inicio 2024-03-01 --fim 2024-03-31 --empresa ") + e + " " +
                          teste::EmAspasShell(a),
                      s),
              0)
        << s;
  // The documents by number with their condition and installments, and the postings, of a company.
  auto wDocumentos = [&](int prEmp) {
    return Linhas("select d.BDNUMDOC, d.BDCONDPGTO, p.BDORDEMPAR, p.BDPARCELAPAR, p.BDCODIGOPLA, "
                  "cast(p.BDDATAVENCTOPAR as varchar(10)), cast(p.BDVALORPAR as numeric(18,2)), cast(p.BDVALORBRUTO "
                  "as numeric(18,2)), cast(p.BDVALORRETPIS as numeric(18,2)), cast(p.BDVALORRETCOFINS as "
                  "numeric(18,2)), cast(p.BDVALORRETCSLL as numeric(18,2)), p.BDDUPLICATAPAR from "
                  "OKA_EMP_TMOVDEMAISDOC_F100 d left join OKA_EMP_TMOVF100PAR p on (p.BDCODEMP = d.BDCODEMP and "
                  "p.BDCHAVE = d.BDCHAVE) where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 3");
  };
  auto wLancamentos = [&](int prEmp) {
    return Linhas("select l.BDDEBITO, l.BDCREDITO, cast(l.BDVALOR as numeric(18,2)) from QNAB_EMPRESAS_TLAN l where "
                  "l.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3");
  };
  auto wPendentes = [&](int prEmp) {
    return Valor("select count(*) from OKA_EMP_TF100STATUS where BDCODEMP = " + std::to_string(prEmp));
  };
  const auto wAVista = wDocumentos(1);
  const auto wLivroAVista = wLancamentos(1);
  const auto wOutra = wDocumentos(2);
  const auto wLivroOutra = wLancamentos(2);
  ASSERT_EQ(wAVista.size(), 2u);
  // On credit the value goes to the supplier's account, in cash to the bank's.
  EXPECT_EQ(wLivroOutra[0], "-|2101|1453,50");
  EXPECT_EQ(wLivroAVista[0], "-|1101|1453,50");
  ASSERT_EQ(wLivroOutra.size(), 10u);
  for (const auto& l : wAVista) EXPECT_EQ(l.substr(3), "|0|-|-|-|-|-|-|-|-|-|-") << l;
  // 1500.00 - 6.50 - 30.00 - 10.00 in two, the residue on the first, at 15 and 45 days of 2024-03-10.
  ASSERT_EQ(wOutra.size(), 4u);
  EXPECT_EQ(wOutra[0].substr(0, 48), "301|1|1|1|4|2024-03-25|726,75|750,00|3,25|15,00|");
  EXPECT_EQ(wOutra[1].substr(0, 46), "301|1|2|2|4|2024-04-24|726,75|750,00|3,25|15,0");
  ConfereLivros("importação");
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo demais-documentos-aqui ";
  // Before the company generates installments: on credit without any (and no installment of the
  // entries' kind either), back to cash as imported.
  {
    EXPECT_EQ(Escrita(b + "--pagamento 0:1 --sim", s), 0) << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    for (const auto& l : wDocumentos(1)) EXPECT_EQ(l.substr(3), "|1|-|-|-|-|-|-|-|-|-|-") << l;
    EXPECT_EQ(wLancamentos(1)[0], "-|2101|1453,50");
    ConfereLivros("a prazo sem parcelas");
    EXPECT_EQ(Escrita(b + "--pagamento 1:0 --sim", s), 0) << s;
    EXPECT_EQ(wDocumentos(1), wAVista);
    EXPECT_EQ(wLancamentos(1), wLivroAVista);
    EXPECT_EQ(wPendentes(1), 2);
  }
  wParcelasAutomaticas(1);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("a prazo " + std::to_string(wVez));
    EXPECT_EQ(Escrita(b + "--pagamento 0:1 --sim", s), 0) << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(wDocumentos(1), wOutra);
    EXPECT_EQ(wLancamentos(1), wLivroOutra);
    // Each document went pending once more (cash to credit).
    EXPECT_EQ(wPendentes(1), 4);
    EXPECT_EQ(Linhas("select distinct BDCODJUS from OKA_EMP_TF100STATUS where BDCODEMP = 1"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(wDocumentos(2), wOutra);
    EXPECT_EQ(wLancamentos(2), wLivroOutra);
    EXPECT_EQ(wPendentes(2), 0);
    ConfereLivros("a prazo");
  }
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE("à vista " + std::to_string(wVez));
    EXPECT_EQ(Escrita(b + "--pagamento 1:0 --sim", s), 0) << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    EXPECT_EQ(wDocumentos(1), wAVista);
    EXPECT_EQ(wLancamentos(1), wLivroAVista);
    EXPECT_EQ(wPendentes(1), 4);
    EXPECT_EQ(wDocumentos(2), wOutra);
    EXPECT_EQ(wLancamentos(2), wLivroOutra);
    ConfereLivros("à vista");
  }
}

}  // namespace TrocaGlobalDemaisDocumentosComandoTest_
}  // namespace escrita
