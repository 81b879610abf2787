#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_NFSeGiap_ {

// The first group of either name found from the note element.
const TXMLX_Node* GrupoGiap(const TXMLX_Node* prNota, std::string_view prNome, std::string_view prAlternativo = "") {
  const TXMLX_Node* w = fCataNode(prNota, prNome);
  return w || prAlternativo.empty() ? w : fCataNode(prNota, prAlternativo);
}

}  // namespace uObjNFSeImport_NFSeGiap_

using namespace uObjNFSeImport_NFSeGiap_;

TObjNFSeImport_NFSeGiap::TObjNFSeImport_NFSeGiap(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "nfe";
}

bool TObjNFSeImport_NFSeGiap::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"nfecabecario", "tipodocprestador", "outromunicipio", "valorliquidonota", "notafiscal"})
    if (t.find(p) == std::string_view::npos) return false;
  const bool wDetalhes = t.find("detalhesservico") != std::string_view::npos;
  return (wDetalhes && t.find("valordeducao") == std::string_view::npos) ||
         t.find("detalheservico") != std::string_view::npos;
}

void TObjNFSeImport_NFSeGiap::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                           TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

Currency TObjNFSeImport_NFSeGiap::fRetornaValor(const std::string& prTexto) {
  return LeValorCampo("valor", prTexto, cNumeroQualquerMilhar);
}

void TObjNFSeImport_NFSeGiap::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                               TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const auto wNotas = pListaNodes(prNode, "NotaFiscal");
  if (wNotas.empty()) {
    GetInformacoesArquivoXML(prNode, prNotas, prPessoas);
    return;
  }
  // Each note on its own: one that does not convert is refused and the next is read.
  for (TXMLX_Node* n : wNotas) {
    try {
      GetInformacoesArquivoXML(n, prNotas, prPessoas);
    } catch (const ECampoNFSe& e) {
      AddRecusa(e, "nota " + FNotaAtual);
    }
  }
}

void TObjNFSeImport_NFSeGiap::GetInformacoesArquivoXML(TXMLX_Node* prNota, TListaNotasNFSe& prNotas,
                                                       TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* H = GrupoGiap(prNota, "NfeCabecario");
  const TXMLX_Node* P = GrupoGiap(prNota, "DadosPrestador");
  const TXMLX_Node* T = GrupoGiap(prNota, "TomadorServico", "DadosTomador");
  const TXMLX_Node* L = GrupoGiap(prNota, "localServico", "dadosServico");
  const TXMLX_Node* S = GrupoGiap(prNota, "DetalhesServico", "detalheServico");
  const TXMLX_Node* X = fCataNode_CaseSensitive(prNota, "Totais");
  if (!P || !T) return;
  FNotaAtual = fStringXML(H, "numeroNota");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(fStringXML(P, "documento"), fStringXML(T, "documento"), wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  auto Valor = [&](const TXMLX_Node* g, const char* prCampo) {
    return LeValorCampo(prCampo, fStringXML(g, prCampo), cNumeroQualquerMilhar);
  };

  TNF_SERV n;
  n.wDtEmissao = LeDataCampo("dataEmissao", fStringXML(H, "dataEmissao"), fdQualquer);
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wChaveNFSe = fStringXML(H, "codigoAutenticacao");
  n.wSitTrib = fStringXML(H, "notacancelada");
  n.wFornecedor = TiraTodosSinais(fStringXML(P, "documento"));
  n.wIdCliente = TiraTodosSinais(fStringXML(T, "documento"));
  n.wNomeCidNota = Trim(fStringXML(L, "cidade"));
  n.wUFNota = fStringXML(L, "uf");
  n.wCodAtv = fStringXML(S, "codigo");
  n.wCodAtvUnico = fTrataCodAtv(n.wCodAtv, tmXX_XX, false);
  n.wVlrContabil = Valor(S, "valorServico");
  n.wValorISSQN = Valor(X, "valorIss");
  if (n.wValorISSQN.IsZero()) n.wValorISSQN = Valor(X, "ValorIss");
  n.wVlrPISRet = Valor(S, "pispasep");
  n.wVlrCofinsRet = Valor(S, "cofins");
  n.wVlrINSS = Valor(S, "inss");
  n.wValorIRRF = Valor(S, "ir");
  n.wVlrCSLLRet = Valor(S, "csll");
  if (StrToIntDef(Trim(fStringXML(S, "issretido")), 0) == 1) n.wVlrISSRet = n.wValorISSQN;
  n.wAliqISSQN = Converte("aliquota", fStringXML(S, "aliquota"), [](const std::string& t) {
    return escrita::fRetornaAliq(StringReplace(t, "%", "", {rfReplaceAll}));
  });
  n.wBaseISSQN = Valor(X, "baseCalculo");
  n.wESpecie = "NFS-e";
  n.wTipoLancSP = wEmitida ? "E" : "R";
  if (!FProduto.empty()) n.wProduto = FProduto;
  if (!FSerie.empty()) n.wSerie = FSerie;
  if (n.wSitTrib != "1") {
    n.wTipoNFGISS = "1";
  } else if (const std::string c = fStringXML(H, "datacancelamento"); !c.empty()) {
    n.wDtAnulacao = LeDataCampo("datacancelamento", c, fdQualquer);
    if (FZerarCanc) n.pCancelaNFSe();
    n.wTipoNFGISS = "2";
  } else {
    n.wTipoNFGISS = "1";
  }
  const TXMLX_Node* G = wEmitida ? T : P;
  const std::string wDocumento = TiraTodosSinais(fStringXML(G, "documento"));
  const bool wDiversos = wEmitida && Trim(wDocumento).empty() && !FCliDiversosCNPJ.empty();
  if (wDiversos) {
    n.wIdCliente = TiraTodosSinais(FCliDiversosCNPJ);
    n.wUFNota = FCliDiversosUF;
  }
  prNotas.Obtem(FNotaAtual + "_" + n.wChaveNFSe + "_" + fStringXML(P, "documento") + "_" + fStringXML(T, "documento")) =
      std::move(n);
  if (wDiversos) return;

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocumento);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdNOME = fStringXML(G, "razaoSocial");
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdENDERECO = fStringXML(G, wEmitida ? "logradouro" : "endereco") + ", " + fStringXML(G, "numero");
  p.bdBAIRRO = fStringXML(G, "bairro");
  p.bdNOMCID = fStringXML(G, wEmitida ? "cidade" : "municipio");
  p.bdUF = fStringXML(G, "uf");
  p.bdCEP = SoNumeros(fStringXML(G, "cep"));
  if (wEmitida) {
    p.bdIE = fStringXML(G, "ie");
    p.bdCOMPLEMENTO = fStringXML(G, "complemento");
  } else {
    p.bdIE = "ISENTO";
    p.bdIM = fStringXML(G, "im");
    p.bdFONE = fStringXML(G, "tel");
    p.bdEMAIL = fStringXML(G, "email");
  }
  p.bdPARTICIPANTE = p.bdCNPJCPF = wDocumento;
  p.bdTIPOPESSOA = Length(wDocumento) == 14 ? 0 : 1;
  p.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_NFSeGiap_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_NFSeGiap>(), true);
}  // namespace uObjNFSeImport_NFSeGiap_

}  // namespace escrita
