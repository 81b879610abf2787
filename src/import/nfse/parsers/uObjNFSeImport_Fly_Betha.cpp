#include "import/nfse/parsers/uObjNFSeImport_Fly_Betha.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Fly_Betha_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroBetha = cNumeroQualquer;
}  // namespace uObjNFSeImport_Fly_Betha_
using uObjNFSeImport_Fly_Betha_::cNumeroBetha;

namespace uObjNFSeImport_Fly_Betha_ {

const TXMLX_Node* PrimeiroBetha(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeName(prNome) : nullptr;
}

std::string TextoBetha(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}

}  // namespace uObjNFSeImport_Fly_Betha_

std::string TObjNFSEImport_Fly_Betha::fCodServicoComPonto(const std::string& prCodigo) {
  if (prCodigo.find('.') != std::string::npos) return prCodigo;
  switch (prCodigo.size()) {
    case 3: return "0" + prCodigo.substr(0, 1) + "." + prCodigo.substr(1);
    case 4: return prCodigo.substr(0, 2) + "." + prCodigo.substr(2);
    case 5: return prCodigo.substr(0, 2) + "." + prCodigo.substr(2);
    default: return prCodigo;
  }
}

namespace uObjNFSeImport_Fly_Betha_ {

// A party's data from its element (the taker or the provider).
void PreenchePessoaBetha(TCLIENTES_FORNECEDORES& c, const TXMLX_Node* p, const std::string& prDocumento) {
  if (!p) return;
  if (const TXMLX_Node* e = p->GetChildByName("Endereco")) {
    c.bdENDERECO = e->GetNodeValueByName_Str("Endereco") + " " + e->GetNodeValueByName_Str("Numero");
    c.bdCOMPLEMENTO = e->GetNodeValueByName_Str("Complemento");
    c.bdBAIRRO = e->GetNodeValueByName_Str("Bairro");
    c.bdCODCID = e->GetNodeValueByName_Str("CodigoMunicipio");
    c.bdUF = e->GetNodeValueByName_Str("Uf");
    c.bdCEP = e->GetNodeValueByName_Str("Cep");
  }
  if (const TXMLX_Node* k = p->GetChildByName("Contato")) {
    c.bdEMAIL = TextoBetha(k, "Email");
    c.bdFONE = TextoBetha(k, "Telefone");
  }
  c.bdNOME = TextoBetha(p, "RazaoSocial");
  c.bdAPELIDO = Copy(c.bdNOME, 1, 20);
  c.bdPARTICIPANTE = c.bdCNPJCPF = prDocumento;
  c.bdTIPOPESSOA = Length(prDocumento) == 14 ? 0 : 1;
}

}  // namespace uObjNFSeImport_Fly_Betha_

using namespace uObjNFSeImport_Fly_Betha_;

TObjNFSEImport_Fly_Betha::TObjNFSEImport_Fly_Betha(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "CompNfse";
  FNodeXMLPai = "ComplNfse";
  FZerarCanc = true;
}

bool TObjNFSEImport_Fly_Betha::fReconheceArquivo(std::string_view t) {
  // "nfsesubtituicao" as the layout's files write it.
  for (const char* p : {"codigoverificacao", "nfsecancelamento", "nfsesubtituicao", "optantesimplesnacional"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

std::string TObjNFSEImport_Fly_Betha::NumeroBetha(const std::string& w, bool prManter) {
  const int n = Length(w);
  if (prManter) return n == 15 ? w : RightStr(w, 5);
  if (n == 15) return Copy(w, 5, 11);
  if (n > 9) return Copy(w, 1, 4) + RightStr(w, 5);
  return w;
}

void TObjNFSEImport_Fly_Betha::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                                TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!prNode) return;
  std::string wSituacao = "N";
  bool wIssRetido = false;
  // The parties, the header and whether the note is the company's.
  const TXMLX_Node* P = PrimeiroBetha(prNode, "IdentificacaoPrestador");
  std::string wPrestador = TextoBetha(P, "Cnpj");
  if (Trim(wPrestador).empty()) wPrestador = TextoBetha(P, "Cpf");
  wPrestador = Trim(TiraTodosSinais(wPrestador));
  const TXMLX_Node* T = PrimeiroBetha(PrimeiroBetha(prNode, "IdentificacaoTomador"), "CpfCnpj");
  std::string wTomador = TextoBetha(T, "Cnpj");
  if (Trim(wTomador).empty()) wTomador = TextoBetha(T, "Cpf");
  wTomador = Trim(TiraTodosSinais(wTomador));
  const TXMLX_Node* I = PrimeiroBetha(prNode, "InfNfse");
  FNotaAtual = Trim(TextoBetha(I, "Numero"));
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wData = TextoBetha(I, "DataEmissao");
  const std::string wOutro = wEmitida ? wTomador : wPrestador;

  TNF_SERV n;
  n.wFornecedor = wPrestador;
  n.wIdCliente = wTomador;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wESpecie = "NFSe";
  n.wChaveNFSe = TextoBetha(I, "CodigoVerificacao");
  n.wDtEmissao = LeDataCampo("DataEmissao", wData, fdAnoMesDia);
  n.wProduto = FProduto;
  n.wNrDocInicial = n.wNrDocFinal = NumeroBetha(FNotaAtual, FManterNRDocOriginal);
  const std::string wSerie = Trim(TextoBetha(PrimeiroBetha(prNode, "IdentificacaoRps"), "Serie"));
  n.wSerie = wSerie.empty() ? FSerie : wSerie;
  n.wTributacaoNF2 = TextoBetha(I, "NaturezaOperacao");
  n.wTipoRecolhimento = "P - PRÓPRIO";
  const TXMLX_Node* S = PrimeiroBetha(prNode, "Servico");
  n.wCodAtvSer = n.wCodServ = TextoBetha(S, "ItemListaServico");
  n.wCodServ = fCodServicoComPonto(n.wCodServ);
  n.wDescServico = TextoBetha(S, "Discriminacao");
  n.wCodCidNota = TextoBetha(S, "CodigoMunicipio");
  if (FOnTrataCidade) {
    std::string wRetorno;
    n.wUFNota = FOnTrataCidade("", "", n.wCodCidNota, wRetorno);
  }
  // Situation: a confirmed cancellation, or a cancellation request, and a substituting note.
  const bool wSubstituida = PrimeiroBetha(prNode, "NfseSubstituidora") != nullptr;
  if (const TXMLX_Node* c = PrimeiroBetha(prNode, "InfConfirmacaoCancelamento")) {
    wSituacao = UpperCase(Trim(TextoBetha(c, "Sucesso"))) == "TRUE" ? "C" : "N";
    n.wSitDocumento = wSituacao;
    if (wSubstituida) wSituacao = n.wSitDocumento = "C";
  } else {
    const TXMLX_Node* k = prNode->GetChildByName("NfseCancelamento");
    k = k ? k->GetChildByName("Confirmacao") : nullptr;
    k = k ? k->GetChildByName("Pedido") : nullptr;
    k = k ? k->GetChildByName("InfPedidoCancelamento") : nullptr;
    if (k) {
      wSituacao = n.wSitDocumento = "C";
    } else {
      n.wSitDocumento = "N";
    }
  }
  const bool wComValores = wSituacao != "C" || !FZerarCanc;
  if (const TXMLX_Node* V = PrimeiroBetha(prNode, "Valores")) {
    wIssRetido = Trim(TextoBetha(V, "IssRetido")) == "1";
    if (wComValores) {
      n.wVlrContabil = fValorElementoNFSe(V, "ValorServicos", cNumeroBetha) - fValorElementoNFSe(V, "DescontoIncondicionado", cNumeroBetha);
      n.wVlrDeducoes = fValorElementoNFSe(V, "ValorDeducoes", cNumeroBetha);
      n.wVlrISSRet = fValorElementoNFSe(V, "ValorIssRetido", cNumeroBetha);
      n.wVlrINSS = fValorElementoNFSe(V, "ValorInss", cNumeroBetha);
      n.wValorIRRF = fValorElementoNFSe(V, "ValorIr", cNumeroBetha);
      n.wVlrPISRet = fValorElementoNFSe(V, "ValorPis", cNumeroBetha);
      n.wVlrCofinsRet = fValorElementoNFSe(V, "ValorCofins", cNumeroBetha);
      n.wVlrCSLLRet = fValorElementoNFSe(V, "ValorCsll", cNumeroBetha);
      n.wValorISSQN = fValorElementoNFSe(V, "ValorIss", cNumeroBetha);
      n.wBaseISSQN = fValorElementoNFSe(V, "BaseCalculo", cNumeroBetha);
      n.wAliqISSQN = fValorElementoNFSe(V, "Aliquota", cNumeroBetha);
      if (!n.wValorIRRF.IsZero()) {
        n.wBaseIRRF = FEmp_AliqIR > Currency() ? n.wValorIRRF / (FEmp_AliqIR / Currency(100)) : n.wVlrContabil;
        n.wAliqIRRF = FEmp_AliqIR;
      }
      // A rate written as a fraction (0.05 for 5 %).
      if (n.wAliqISSQN > Currency() && n.wAliqISSQN < Currency::FromRaw(1000)) n.wAliqISSQN = n.wAliqISSQN * Currency(100);
    } else {
      n.pCancelaNFSe();
    }
  }
  if (wComValores) {
    if (const TXMLX_Node* W = PrimeiroBetha(prNode, "ValoresNfse")) {
      n.wValorISSQN = fValorElementoNFSe(W, "ValorIss", cNumeroBetha);
      n.wBaseISSQN = fValorElementoNFSe(W, "BaseCalculo", cNumeroBetha);
      n.wAliqISSQN = fValorElementoNFSe(W, "Aliquota", cNumeroBetha);
    }
  }
  if (n.wSitDocumento != "N") {
    n.wSitucaoSped = "02";
    n.wTipoNFGISS = "2";
    n.wSITDOCSPED = 2;
  } else {
    n.wTipoNFGISS = wIssRetido ? "5" : "1";
    n.wSitucaoSped = "00";
  }
  // A later note of the same number and parties replaces the earlier one.
  prNotas.Obtem(FNotaAtual + "_" + wPrestador + "_" + wTomador) = std::move(n);

  TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wOutro);
  const TCLIENTES_FORNECEDORES wAnterior = c;
  if (wEmitida) {
    if ((wSituacao != "C" && !FClienteNotaCanc.empty()) || !FClienteCancTodas) {
      c.bdEHCLIENTE = true;
      const TXMLX_Node* p = PrimeiroBetha(prNode, "TomadorServico");
      PreenchePessoaBetha(c, p ? p : PrimeiroBetha(prNode, "Tomador"), wOutro);
    } else {
      c.bdUF = FEstadoClienteSelec;
      c.bdCNPJCPF = FClienteNotaCanc;
    }
  } else {
    c.bdEHFORNECEDOR = true;
    const TXMLX_Node* p = PrimeiroBetha(prNode, "PrestadorServico");
    PreenchePessoaBetha(c, p ? p : PrimeiroBetha(prNode, "Prestador"), wOutro);
  }
  c.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_Fly_Betha_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Fly_Betha>(), true);
}  // namespace uObjNFSeImport_Fly_Betha_

}  // namespace escrita
