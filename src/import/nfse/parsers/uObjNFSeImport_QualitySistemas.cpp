// The Quality Sistemas parser: "NOTA_FISCAL" notes with a provider and a taker group and a list of
// items whose totals add up into the note; amounts with a decimal comma and thousands points.

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TObjNFSeImport_QualitySistemas : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_QualitySistemas, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_QualitySistemas(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FFormatoImp = tfXMLX;
    FNodeXML = "NOTA_FISCAL";
  }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_QualitySistemas_ {

std::string PrimeiroQS(const TXMLX_Node* n, const char* prNome) {
  return n ? n->GetFirstNodeValueByName_Str(prNome) : std::string();
}

}  // namespace uObjNFSeImport_QualitySistemas_

using namespace uObjNFSeImport_QualitySistemas_;

bool TObjNFSeImport_QualitySistemas::fReconheceArquivo(std::string_view t) {
  for (const char* s : {"data_emissao", "tipo_recolhimento", "descricao", "valor_total", "razao_social", "inscricao_municipal"})
    if (t.find(s) == std::string_view::npos) return false;
  return true;
}

void TObjNFSeImport_QualitySistemas::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                      TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  // "1.234,56" (the thousands point, the decimal comma); blank 0; an amount of another form, or a
  // negative one, refuses the note with the element named.
  auto Num = [](const TXMLX_Node* n, const char* prNome) {
    return LeValorCampo(prNome, n ? n->GetNodeValueByName_Str(prNome) : std::string(), cNumeroVirgulaMilhar);
  };
  TXMLX_Node* wPrestadorNo = N->GetFirstNodeName("PRESTADOR");
  TXMLX_Node* wTomadorNo = N->GetFirstNodeName("TOMADOR");
  const std::string wPrestador = PrimeiroQS(wPrestadorNo, "CPF_CNPJ"), wTomador = PrimeiroQS(wTomadorNo, "CPF_CNPJ");
  const std::string wNumero = N->GetNodeValueByName_Str("NUMERO");
  FNotaAtual = wNumero;
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wOutro = wEmitida ? wTomador : wPrestador;
  TXMLX_Node* wParte = wEmitida ? wTomadorNo : wPrestadorNo;

  TNF_SERV w;
  w.wDtEmissao = LeDataCampo("DATA_EMISSAO", N->GetNodeValueByName_Str("DATA_EMISSAO"), fdDiaMesAno);
  w.wNrDocInicial = w.wNrDocFinal = wNumero;
  w.wIdCliente = wEmitida ? TiraTodosSinais(wOutro) : FCNPJEmpresa;
  w.wFornecedor = wEmitida ? FCNPJEmpresa : TiraTodosSinais(wOutro);
  w.wTipoLancSP = wEmitida ? "E" : "R";
  w.wSerie = PrimeiroQS(N, "SERIE");
  if (w.wSerie.empty()) w.wSerie = FSerie;
  const bool wRetido = PrimeiroQS(N, "TIPO_RECOLHIMENTO").find("RETIDO NA FONTE") != std::string::npos;
  TXMLX_Node* wLocal = wRetido ? wTomadorNo : wPrestadorNo;
  w.wUFNota = PrimeiroQS(wLocal, "UF");
  w.wNomeCidNota = PrimeiroQS(wLocal, "CIDADE");
  w.wObservacao = PrimeiroQS(N, "DESCRICAO");
  w.wSitucaoSped = UpperCase(Trim(PrimeiroQS(N, "STATUS"))) == "CANCELADA" ? "02" : "00";
  w.wESpecie = "NFSe";
  if (!FProduto.empty()) w.wProduto = FProduto;
  if (w.wSitucaoSped == "02" && FZerarCanc) {
    w.wSitTrib = "C";
    w.wTipoNFGISS = "2";
    w.pCancelaNFSe();
  } else {
    w.wSitTrib = "N";
    w.wTipoNFGISS = "1";
    w.wValorISSQN = Num(N, "VALOR_ISS");
    w.wVlrPISRet = Num(N, "PIS");
    w.wVlrCofinsRet = Num(N, "COFINS");
    w.wVlrINSS = Num(N, "INSS");
    w.wValorIRRF = Num(N, "IR");
    w.wVlrCSLLRet = Num(N, "CSLL");
    std::string wAliquota = N->GetNodeValueByName_Str("ALIQUOTA");
    if (Trim(wAliquota).empty()) wAliquota = N->GetNodeValueByName_Str("ALíQUOTA");
    w.wAliqISSQN = Converte("ALIQUOTA", wAliquota, [](const std::string& t) { return fRetornaAliq(t); });
    w.wBaseISSQN = Num(N, "VALOR_TOTAL");
    if (wRetido) {
      w.wVlrISSRet = Num(N, "ISS");
      if (w.wVlrISSRet.IsZero()) w.wVlrISSRet = w.wValorISSQN;
    }
    if (N->GetChildByName("VALOR_MATERIAL")) w.wVlrMateriais = Num(N, "VALOR_MATERIAL");
    if (TXMLX_Node* wItens = N->GetFirstNodeName("ITENS"))
      for (TXMLX_Node* i : wItens->GetListNodes("ITEM")) w.wVlrContabil += Num(i, "VALOR_TOTAL");
  }

  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  if (!p) p = &prPessoas.Obtem(TiraTodosSinais(wOutro));
  const TCLIENTES_FORNECEDORES wAnterior = *p;
  (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
  p->bdNOME = PrimeiroQS(wParte, "RAZAO_SOCIAL");
  p->bdAPELIDO = Copy(PrimeiroQS(wParte, "NOME_FANTASIA"), 1, 20);
  p->bdPARTICIPANTE = p->bdCNPJCPF = TiraTodosSinais(wOutro);
  p->bdTIPOPESSOA = Length(p->bdPARTICIPANTE) == 14 ? 0 : 1;
  p->bdENDERECO = PrimeiroQS(wParte, "LOGRADOURO");
  p->bdBAIRRO = PrimeiroQS(wParte, "BAIRRO");
  p->bdNOMCID = Trim(PrimeiroQS(wParte, "CIDADE"));
  p->bdCEP = SoNumeros(PrimeiroQS(wParte, "CEP"));
  p->bdIE = PrimeiroQS(wParte, "INSCRICAO_ESTADUAL");
  p->bdIM = PrimeiroQS(wParte, "INSCRICAO_MUNICIPAL");
  p->bdEMAIL = PrimeiroQS(wParte, "EMAIL");
  p->bdFONE = PrimeiroQS(wParte, "TELEFONE");
  p->CompletaCom(wAnterior);
  prNotas.Obtem(wNumero + "_" + FCNPJEmpresa + "_" + wOutro) = std::move(w);
}

namespace uObjNFSeImport_QualitySistemas_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_QualitySistemas>(), true);
}  // namespace uObjNFSeImport_QualitySistemas_

}  // namespace escrita
