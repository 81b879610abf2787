#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_ARISS_ {

// "Cidade/UF" split at the first "/"; without one, all of it is the city.
void CidadeUFARISS(const std::string& prTexto, std::string& prCidade, std::string& prUF) {
  const std::string w = Trim(prTexto);
  const size_t p = w.find('/');
  prCidade = p == std::string::npos ? w : Trim(w.substr(0, p));
  prUF = p == std::string::npos ? std::string() : Trim(w.substr(p + 1));
}

}  // namespace uObjNFSeImport_ARISS_

using namespace uObjNFSeImport_ARISS_;

TObjNFSeImport_ARISS::TObjNFSeImport_ARISS(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "NOTA";
}

bool TObjNFSeImport_ARISS::fReconheceArquivo(std::string_view t) {
  return t.find("dados_exportados") != std::string_view::npos &&
         t.find("data_digitacao_prestador") != std::string_view::npos &&
         t.find("codigo_autenticidade") != std::string_view::npos;
}

void TObjNFSeImport_ARISS::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                        TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport_ARISS::pAdicionaNotaXMLX(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                             TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* K = N->FParentNode ? N->FParentNode->FParentNode : nullptr;  // the contributor
  auto V = [N](const char* prNome) { return N->GetNodeValueByName_Str(prNome); };
  const std::string wContribuinte = K ? K->GetNodeValueByName_Str("DOCUMENTO_CONTRIBUINTE") : std::string();
  FNotaAtual = V("NUMERO_NOTA_FISCAL");
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wContribuinte, V("DOCUMENTO_TOMADOR"), wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  std::string wTerceiro = wEmitida ? V("DOCUMENTO_TOMADOR") : wContribuinte;
  const std::string wTerceiroComoLido = wTerceiro;
  const bool wDiversos = wEmitida && Trim(wTerceiro).empty() && !FCliDiversosCNPJ.empty();
  if (wDiversos) wTerceiro = TiraTodosSinais(FCliDiversosCNPJ);
  auto Valor = [&](const char* prCampo) { return LeValorCampo(prCampo, V(prCampo), cNumeroQualquer); };

  TNF_SERV n;
  n.wDtEmissao = LeDataCampo("DATA_EMISSAO", V("DATA_EMISSAO"), fdDiaMesAno);
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  const std::string wDocTerceiro = TiraTodosSinais(wTerceiro);
  (wEmitida ? n.wIdCliente : n.wFornecedor) = wDocTerceiro;
  (wEmitida ? n.wFornecedor : n.wIdCliente) = FCNPJEmpresa;
  n.wChaveNFSe = V("CODIGO_AUTENTICIDADE");
  CidadeUFARISS(V("MUNICIPIO_EXECUCAO_SERVICO"), n.wNomeCidNota, n.wUFNota);
  if (wDiversos) n.wUFNota = FCliDiversosUF;
  n.wCodAtv = V("CODIGO_GERAL_ATIVIDADE");
  n.wCodAtvUnico = fTrataCodAtv(n.wCodAtv, tmXX_XX, false);
  n.wObservacao = V("OBSERVACAO_SERVICO");
  n.wSitTrib = V("STATUS_NOTA_NFD");
  n.wESpecie = "NFSe";
  n.wTipoLancSP = wEmitida ? "E" : "R";
  if (!FProduto.empty()) n.wProduto = FProduto;
  if (!FSerie.empty()) n.wSerie = FSerie;
  if (FZerarCanc && n.wSitTrib == "2") {
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = n.wBaseISSQN = Valor("VALOR_TOTAL");
    n.wValorISSQN = Valor("ISS");
    if (n.wSitTrib == "3") n.wVlrISSRet = n.wValorISSQN;
    n.wVlrPISRet = Valor("PIS");
    n.wVlrCofinsRet = Valor("COFINS");
    n.wVlrINSS = Valor("INSS");
    n.wValorIRRF = Valor("IRRF");
    n.wVlrCSLLRet = Valor("CONTRIBUICAO_SOCIAL");
    std::string wAliquota = V("ALIQUOTA");
    if (wAliquota.empty()) wAliquota = V("ALíQUOTA");
    n.wAliqISSQN = Converte("ALIQUOTA", wAliquota, [](const std::string& t) { return fRetornaAliq(t); });
    if (!V("VALOR_MATERIAL").empty()) n.wVlrMateriais = Valor("VALOR_MATERIAL");
  }
  const std::string wChave = FNotaAtual + "_" + n.wChaveNFSe + "_" + FCNPJEmpresa + "_" + wTerceiro;
  if (wDiversos) {
    prNotas.Obtem(wChave) = std::move(n);
    return;
  }

  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wTerceiroComoLido);
  if (!p) p = &prPessoas.Obtem(wDocTerceiro);
  const TCLIENTES_FORNECEDORES wAnterior = *p;
  p->bdPARTICIPANTE = p->bdCNPJCPF = wDocTerceiro;
  p->bdTIPOPESSOA = Length(wDocTerceiro) == 14 ? 0 : 1;
  if (wEmitida) {
    p->bdEHCLIENTE = true;
    p->bdNOME = V("RAZAO_TOMADOR");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdENDERECO = V("LOGRADOURO_TOMADOR");
    p->bdBAIRRO = V("BAIRRO_TOMADOR");
    CidadeUFARISS(V("MUNICIPIO_TOMADOR"), p->bdNOMCID, p->bdUF);
    if (Trim(n.wUFNota).empty()) n.wUFNota = p->bdUF;
    p->bdCEP = SoNumeros(V("CEP_TOMADOR"));
    p->bdIE = V("INSCRICAO_ESTADUAL_TOMADOR");
    p->bdIM = V("INSCRICAO_MUNICIPAL_TOMADOR");
    p->bdEMAIL = V("EMAIL_TOMADOR");
    p->bdFONE = V("TELEFONE_TOMADOR");
  } else {
    p->bdEHFORNECEDOR = true;
    p->bdNOME = K ? K->GetNodeValueByName_Str("RAZAO_CONTRIBUINTE") : std::string();
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
  }
  p->CompletaCom(wAnterior);
  prNotas.Obtem(wChave) = std::move(n);
}

namespace uObjNFSeImport_ARISS_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_ARISS>(), true);
}  // namespace uObjNFSeImport_ARISS_

}  // namespace escrita
