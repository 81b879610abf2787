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

// A rent paid to participant prDocumento: PIS and COFINS of CST 50, the withheld PIS, COFINS and
// CSLL.
std::string Aluguel(const std::string& prNumero, const std::string& prDocumento, const std::string& prValor) {
  return LinhaF100({{2, "0"},      {3, prDocumento}, {5, "20240310"}, {6, prNumero},  {7, "V"},
                    {8, prValor},  {11, "50"},       {12, prValor},   {13, "1.65"},   {15, "50"},
                    {16, prValor}, {17, "7.60"},     {21, "Aluguel " + prNumero},     {23, "6.50"},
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
  for (const char* o : {"--natureza 5102:5405", "--especie :NF", "--modelo 55:65", "--pagamento 0:1", "--filtro-natureza 5102",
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

}  // namespace TrocaGlobalDemaisDocumentosComandoTest_
}  // namespace escrita
