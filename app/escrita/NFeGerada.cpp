// The text of the demonstration notes of "escrita gerar nfe" (also written by the import benchmark):
// an authorised NF-e of a supplier to a company, its lines, totals, one installment and protocol.

#include <cstdio>
#include <string>

#include "Comandos.h"
#include "core/uDigitoVerificador.h"

namespace escrita::app {

namespace NFeGerada_ {

// The access key of a note of the supplier (state 35, March 2024, model 55, series 1) with its check
// digit.
std::string ChaveAcesso(const std::string& prEmit, int prNumero) {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  const std::string k = "352403" + prEmit + "55001" + n + "1" + "12345678";
  return k + DigitoChaveAcesso(k);
}

std::string Dinheiro(long long prCentavos) {
  char w[32];
  std::snprintf(w, sizeof w, "%lld.%02lld", prCentavos / 100, prCentavos % 100);
  return w;
}

}  // namespace NFeGerada_

std::string TextoNFeGerada(const std::string& prEmit, const std::string& prDest, int prNumero, int prItens) {
  using namespace NFeGerada_;
  const std::string k = ChaveAcesso(prEmit, prNumero);
  auto parte = [](const char* tag, const char* end, const std::string& doc, const char* nome) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>" + nome + "</xNome><" + end +
           "><xLgr>Rua das Flores</xLgr><nro>100</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>"
           "<xMun>São Paulo</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>111222333444</IE></" +
           tag + ">";
  };
  std::string wDet;
  long long wTotal = 0, wICMS = 0;
  for (int i = 1; i <= prItens; ++i) {
    const long long v = 1000 + 137 * i + prNumero % 97;  // cents
    const long long c = v * 18 / 100;
    wTotal += v;
    wICMS += c;
    wDet += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>P" + std::to_string(i) + "</cProd><cEAN>SEM GTIN</cEAN>"
            "<xProd>Produto de demonstração " + std::to_string(i) + "</xProd><NCM>22021000</NCM><CFOP>5102</CFOP>"
            "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>" + Dinheiro(v) + "</vUnCom><vProd>" + Dinheiro(v) +
            "</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" + Dinheiro(v) +
            "</vBC><pICMS>18.00</pICMS><vICMS>" + Dinheiro(c) + "</vICMS></ICMS00></ICMS></imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<NFe><infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi>"
         "<tpNF>1</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", prEmit, "Fornecedor de Demonstração") +
         parte("dest", "enderDest", prDest, "Empresa de Demonstração") + wDet +
         "<total><ICMSTot><vBC>" + Dinheiro(wTotal) + "</vBC><vICMS>" + Dinheiro(wICMS) + "</vICMS><vProd>" +
         Dinheiro(wTotal) + "</vProd><vNF>" + Dinheiro(wTotal) + "</vNF></ICMSTot></total>"
         "<cobr><fat><nFat>" + std::to_string(prNumero) + "</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc>"
         "<vDup>" + Dinheiro(wTotal) + "</vDup></dup></cobr></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + k +
         "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

std::string TextoNFSeGerada(const std::string& prPrestador, const std::string& prTomador, const std::string& prNomeTomador,
                            int prIBGE, int prNumero) {
  const long long wServicos = 100000 + 137LL * (prNumero % 97);  // cents
  const long long wISS = (wServicos * 2 + 50) / 100;
  const bool wRetido = prNumero % 3 == 0;
  auto Dinheiro = [](long long c) {
    char w[32];
    std::snprintf(w, sizeof w, "%lld.%02lld", c / 100, c % 100);
    return std::string(w);
  };
  const std::string m = std::to_string(prIBGE);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\"><InfNfse Id=\"N" +
         std::to_string(prNumero) + "\"><Numero>" + std::to_string(prNumero) +
         "</Numero><CodigoVerificacao>AB" + std::to_string(100000 + prNumero) +
         "</CodigoVerificacao><DataEmissao>2024-03-05T10:00:00</DataEmissao>"
         "<ValoresNfse><BaseCalculo>" + Dinheiro(wServicos) + "</BaseCalculo><Aliquota>2.00</Aliquota><ValorIss>" +
         Dinheiro(wISS) + "</ValorIss><ValorLiquidoNfse>" + Dinheiro(wServicos - (wRetido ? wISS : 0)) +
         "</ValorLiquidoNfse></ValoresNfse>"
         "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>" + prPrestador +
         "</Cnpj></CpfCnpj><InscricaoMunicipal>1234567</InscricaoMunicipal></IdentificacaoPrestador>"
         "<RazaoSocial>Prestador de Demonstração</RazaoSocial><Endereco><Endereco>Rua das Flores</Endereco>"
         "<Numero>100</Numero><Bairro>Centro</Bairro><CodigoMunicipio>" + m +
         "</CodigoMunicipio><Uf></Uf><Cep>40000000</Cep></Endereco></PrestadorServico>"
         "<OrgaoGerador><CodigoMunicipio>" + m + "</CodigoMunicipio></OrgaoGerador>"
         "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Competencia>2024-03-01</Competencia>"
         "<Servico><Valores><ValorServicos>" + Dinheiro(wServicos) + "</ValorServicos><ValorIss>" + Dinheiro(wISS) +
         "</ValorIss><Aliquota>2.00</Aliquota><BaseCalculo>" + Dinheiro(wServicos) + "</BaseCalculo>" +
         (wRetido ? "<ValorIssRetido>" + Dinheiro(wISS) + "</ValorIssRetido>" : std::string()) +
         "</Valores><IssRetido>" + (wRetido ? "1" : "2") +
         "</IssRetido><ItemListaServico>17.01</ItemListaServico><CodigoTributacaoMunicipio>170101"
         "</CodigoTributacaoMunicipio><Discriminacao>Assessoria de demonstração</Discriminacao><CodigoMunicipio>" + m +
         "</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
         "<Prestador><CpfCnpj><Cnpj>" + prPrestador + "</Cnpj></CpfCnpj></Prestador>"
         "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" + prTomador +
         "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>" + prNomeTomador +
         "</RazaoSocial><Endereco><CodigoMunicipio>" + m + "</CodigoMunicipio></Endereco></TomadorServico>"
         "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
         "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

}  // namespace escrita::app
