#include "import/nfse/parsers/uObjNFSeImport_Agill_Atibaia_eTax.h"

#include "import/nfse/parsers/uObjNFSeImport_Fly_Betha.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Agill_Atibaia_eTax_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroAgillETax = cNumeroQualquer;
}  // namespace uObjNFSeImport_Agill_Atibaia_eTax_
using uObjNFSeImport_Agill_Atibaia_eTax_::cNumeroAgillETax;

namespace uObjNFSeImport_Agill_Atibaia_eTax_ {

std::string TextoAAE(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}

bool TemTodos(std::string_view t, std::initializer_list<const char*> prTextos) {
  for (const char* p : prTextos)
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

}  // namespace uObjNFSeImport_Agill_Atibaia_eTax_

using namespace uObjNFSeImport_Agill_Atibaia_eTax_;

// ---- Agill

TObjNFSeImport_Agill::TObjNFSeImport_Agill(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "nota";
}

bool TObjNFSeImport_Agill::fReconheceArquivo(std::string_view t) {
  return TemTodos(t, {"codverificacao", "observacoes", "discriminacao", "tomador_cnpjcpf", "codservico", "csll"});
}

void TObjNFSeImport_Agill::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                            TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const std::string wTomador = TiraTodosSinais(TextoAAE(N, "tomador_cnpjcpf"));
  FNotaAtual = TextoAAE(N, "numero");
  TNF_SERV n;
  n.wProduto = FProduto;
  n.wSitucaoSped = "00";
  n.wSituacaoISS = "N";
  n.wCondicao = "V";
  n.wTipoLancSP = "E";
  n.wESpecie = "NFS-E";
  n.wCFOP = "5.124-999";
  n.wNatOPSer = 5124999;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wIdCliente = wTomador;
  // The layout names no provider: its notes are the company's own.
  n.wFornecedor = FCNPJEmpresa;
  std::string wData = TextoAAE(N, "data");
  if (Trim(wData).empty()) wData = TextoAAE(N, "datahoraemissao");
  n.wDtEmissao = LeDataCampo("data de emissão", wData, fdQualquer);
  n.wDescServico = TextoAAE(N, "discriminacao");
  n.wObservacao = TextoAAE(N, "observacoes");
  n.wVlrINSS = fValorElementoNFSe(N, "inss", cNumeroAgillETax);
  n.wValorIRRF = fValorElementoNFSe(N, "irrf", cNumeroAgillETax);
  n.wVlrPISRet = fValorElementoNFSe(N, "pis", cNumeroAgillETax);
  n.wVlrCofinsRet = fValorElementoNFSe(N, "cofins", cNumeroAgillETax);
  n.wVlrCSLLRet = fValorElementoNFSe(N, "csll", cNumeroAgillETax);
  n.wVlrDeducoes = fValorElementoNFSe(N, "valordeducoes", cNumeroAgillETax);
  n.wChaveNFSe = TextoAAE(N, "codverificacao");
  const std::string wEstado = UpperCase(Trim(TextoAAE(N, "estado")));
  if (const TXMLX_Node* S = N->GetFirstNodeName("servico")) {
    n.wCodServ = TextoAAE(S, "codservico");
    n.wVlrISSRet = fValorElementoNFSe(S, "issretido", cNumeroAgillETax);
    n.wBaseISSQN = fValorElementoNFSe(S, "basecalculo", cNumeroAgillETax);
    n.wAliqISSQN = fValorElementoNFSe(S, "aliquota", cNumeroAgillETax);
    n.wValorISSQN = fValorElementoNFSe(S, "iss", cNumeroAgillETax);
    n.wVlrContabil = n.wBaseISSQN;
  }
  // No value, or a cancelled state: cancelled without values, whatever ZerarCanc says.
  if (n.wVlrContabil.IsZero() || wEstado == "CANCELADO" || wEstado == "C") {
    n.pCancelaNFSe();
    n.wCondicao = "O";
    n.wSituacaoISS = "C";
  }
  if (TCLIENTES_FORNECEDORES* c = prPessoas.Busca(wTomador)) {
    c->bdEHCLIENTE = true;
  } else {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wTomador);
    p.bdEHCLIENTE = true;
    p.bdCNPJCPF = wTomador;
    p.bdIM = TextoAAE(N, "tomador_inscrmunicipal");
    p.bdIE = "ISENTO";
    p.bdNOME = TextoAAE(N, "tomador_nome");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdENDERECO = TextoAAE(N, "tomador_logradouro") + "," + TextoAAE(N, "tomador_numero");
    p.bdBAIRRO = TextoAAE(N, "tomador_bairro");
    p.bdCEP = TextoAAE(N, "tomador_cep");
    p.bdUF = TextoAAE(N, "tomador_uf");
    p.bdCOMPLEMENTO = TextoAAE(N, "tomador_complemento");
    p.bdNOMCID = TextoAAE(N, "tomador_municipio");
    p.bdEMAIL = TextoAAE(N, "tomador_email");
  }
  n.wNomeCidNota = prPessoas.Busca(wTomador)->bdNOMCID;
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

// ---- Atibaia

TObjNFSeImport_Atibaia::TObjNFSeImport_Atibaia(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "NotaFiscal";
}

bool TObjNFSeImport_Atibaia::fReconheceArquivo(std::string_view t) {
  return t.find("nfecabecario") == std::string_view::npos &&
         TemTodos(t, {"codigoautenticacao", "numeronota", "dataemissao", "dadosprestador", "razaosocial"});
}

void TObjNFSeImport_Atibaia::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                              TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* P = N->GetFirstNodeName("DadosPrestador");
  const TXMLX_Node* T = N->GetFirstNodeName("DadosTomador");
  const std::string wPrestador = TiraTodosSinais(TextoAAE(P, "documento"));
  std::string wTomador = TiraTodosSinais(TextoAAE(T, "documento"));
  if (wTomador.empty()) wTomador = wCliente;
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  const TXMLX_Node* O = wEmitida ? T : P;
  const std::string wContra = wEmitida ? wTomador : wPrestador;
  FNotaAtual = TextoAAE(N, "numeroNota");
  std::string wUF;
  if (O) {
    TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wContra);
    if (c.bdCNPJCPF.empty()) {
      c.bdCNPJCPF = wContra;
      c.bdNOME = TextoAAE(O, "razaoSocial");
      c.bdAPELIDO = Copy(c.bdNOME, 1, 20);
      c.bdENDERECO = TextoAAE(O, wEmitida ? "logradouro" : "endereco") + "," + TextoAAE(O, "numero");
      c.bdBAIRRO = TextoAAE(O, "bairro");
      c.bdCEP = TextoAAE(O, "cep");
      c.bdNOMCID = TextoAAE(O, wEmitida ? "cidade" : "municipio");
      c.bdUF = TextoAAE(O, "uf");
      if (wEmitida) {
        c.bdEMAIL = TextoAAE(O, "email");
        c.bdIE = TextoAAE(O, "ie");
      } else {
        c.bdIM = TextoAAE(O, "im");
      }
    }
    (wEmitida ? c.bdEHCLIENTE : c.bdEHFORNECEDOR) = true;
    wUF = c.bdUF;
  } else {
    wTomador = wCliente;
  }
  TNF_SERV n;
  n.wIdCliente = wTomador;
  n.wUFNota = wUF;
  n.wDtEmissao = n.wDtExecucaoServ = LeDataCampo("dataEmissao", TextoAAE(N, "dataEmissao"), fdDiaMesAno);
  n.wCFOP = "5.124-999";
  n.wNatOPSer = 5124999;
  n.wESpecie = wEspecie.empty() ? "NFS-e" : wEspecie;
  n.wCondicao = FCondPag;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wTipoObs = "F";
  n.wProduto = FProduto;
  n.wSerie = FSerie;
  n.wChaveNFSe = TextoAAE(N, "codigoAutenticacao");
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wObservacao = TextoAAE(N, "obs");
  const TXMLX_Node* wCanc = N->GetFirstNodeName("notacancelada");
  const bool wCancelada = !wCanc || Trim(wCanc->FValue) != "0";
  n.wSitucaoSped = wCancelada ? "02" : "00";
  n.wSituacaoISS = wCancelada ? "C" : "N";
  n.wFornecedor = wPrestador;
  n.wCodAtv = n.wCodServ = n.wCodAtvSer = fTrataCodAtv(TextoAAE(N, "codigo"), tmX_XX, true);
  if (FZerarCanc && n.wSitucaoSped == "02") {
    n.pCancelaNFSe();
    n.wCondicao = "O";
  } else {
    n.wVlrContabil = fValorElementoNFSe(N, "valorServico", cNumeroAgillETax);
    n.wAliqISSQN = fValorElementoNFSe(N, "aliquota", cNumeroAgillETax);
    n.wBaseISSQN = fValorElementoNFSe(N, "baseCalculo", cNumeroAgillETax);
    n.wValorISSQN = fValorElementoNFSe(N, "valorIss", cNumeroAgillETax);
    n.wVlrISSRet = fValorElementoNFSe(N, "issretido", cNumeroAgillETax);
    n.wVlrMateriais = fValorElementoNFSe(N, "deducaoMaterial", cNumeroAgillETax);
    n.wVlrINSS = fValorElementoNFSe(N, "inss", cNumeroAgillETax);
    n.wVlrOutras = fValorElementoNFSe(N, "outra", cNumeroAgillETax);
    n.wVlrPISRet = fValorElementoNFSe(N, "pispasep", cNumeroAgillETax);
    n.wVlrCofinsRet = fValorElementoNFSe(N, "cofins", cNumeroAgillETax);
    n.wVlrCSLLRet = fValorElementoNFSe(N, "csll", cNumeroAgillETax);
    n.wValorIRRF = fValorElementoNFSe(N, "ir", cNumeroAgillETax);
    n.wBaseIRRF = n.wVlrContabil;
    n.wAliqIRRF = n.wVlrContabil.IsZero() ? Currency() : n.wValorIRRF / n.wVlrContabil * Currency(100);
  }
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

// ---- eTax

TObjNFSeImport_eTax::TObjNFSeImport_eTax(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "nfse";
}

bool TObjNFSeImport_eTax::fReconheceArquivo(std::string_view t) {
  return TemTodos(t, {"situacaofiscal", "atividadeexecutada", "codigoverificacao", "descricaoatividade", "telefonenumero"});
}

void TObjNFSeImport_eTax::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                           TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* P = N->GetFirstNodeName("prestador");
  const TXMLX_Node* T = N->GetFirstNodeName("tomador");
  if (!P || !T) return;
  const TTipoNota wLado = LadoDaEmpresa(TextoAAE(P, "cnpj"), TextoAAE(T, "cnpj"));
  if (wLado == tnNaoPertence) return;
  const bool wEmitida = wLado == tnEmitida;
  const TXMLX_Node* O = wEmitida ? T : P;
  std::string wContra = TiraTodosSinais(TextoAAE(O, "cnpj"));
  if (wContra.empty()) wContra = TiraTodosSinais(TextoAAE(O, "cpf"));
  std::string wUFCliente;
  const bool wValido = !wContra.empty() && wContra.find_first_not_of('0') != std::string::npos &&
                       (Length(wContra) == 14 ? fCGCCorreto(wContra) : fCPFCorreto(wContra));
  FNotaAtual = TextoAAE(N, "numeroNota");
  TNF_SERV n;
  n.wProduto = FProduto;
  n.wCondicao = FCondPag;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wESpecie = "NFS-E";
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  const TXMLX_Node* A = N->GetFirstNodeName("atividadeExecutada");
  if (FObterAtividade == 1) {
    std::string w = TObjNFSEImport_Fly_Betha::fCodServicoComPonto(TextoAAE(A, "codigoServico"));
    while (!w.empty() && w[0] == '0') w.erase(0, 1);
    n.wCodServ = w;
    n.wDescServico = TextoAAE(A, "descricaoServico");
  } else {
    n.wCodServ = TextoAAE(A, "codigoAtividade");
    n.wDescServico = TextoAAE(A, "descricaoAtividade");
  }
  n.wAliqISSQN = fValorElementoNFSe(A, "aliquota", cNumeroAgillETax);
  const TXMLX_Node* L = A ? A->GetFirstNodeName("localPrestacao") : nullptr;
  n.wCodCidNota = Trim(TextoAAE(L, "codigoMunipio"));
  n.wUFNota = Trim(TextoAAE(L, "codigoEstado"));
  n.wSitucaoSped = "00";
  if (const TXMLX_Node* D = N->GetFirstNodeName("detalhamentoNota")) {
    n.wObservacao = TextoAAE(D, "descricaoNota");
    const TXMLX_Node* X = D->GetFirstNodeName("totais");
    n.wVlrContabil = fValorElementoNFSe(X, "valorTotalServico", cNumeroAgillETax);
    n.wVlrDeducoes = fValorElementoNFSe(X, "valorTotalDeducao", cNumeroAgillETax);
    n.wValorISSQN = fValorElementoNFSe(X, "valorTotalISS", cNumeroAgillETax);
    n.wReducISSQN = fValorElementoNFSe(X, "valorReducaoBC", cNumeroAgillETax);
    n.wBaseISSQN = n.wVlrContabil;
    if (const TXMLX_Node* F = D->GetFirstNodeName("impostosFederais")) {
      for (const TXMLX_Node* i : F->GetListNodes("imposto")) {
        const std::string d = UpperCase(Trim(TextoAAE(i, "descricaoImposto")));
        const Currency v = fValorElementoNFSe(i, "valorImposto", cNumeroAgillETax);
        if (d == "PIS") n.wVlrPISRet = v;
        else if (d == "COFINS") n.wVlrCofinsRet = v;
        else if (d == "INSS") n.wVlrINSS = v;
        else if (d == "CSLL") n.wVlrCSLLRet = v;
        else if (d == "IR") {
          n.wValorIRRF = v;
          n.wAliqIRRF = fValorElementoNFSe(i, "aliquota", cNumeroAgillETax);
        }
      }
    }
  }
  if (FZerarCanc && (n.wVlrContabil.IsZero() || Trim(TextoAAE(N, "situacaoFiscal")) == "4")) {
    n.pCancelaNFSe();
    n.wCondicao = "O";
    n.wSituacaoISS = "C";
  }
  n.wDtEmissao = Copy(SoNumeros(TextoAAE(N, "dtEmissao")), 1, 8);
  n.wChaveNFSe = TextoAAE(N, "codigoVerificacao");
  if (wValido) {
    TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wContra);
    if (c.bdCNPJCPF.empty()) {
      c.bdCNPJCPF = wContra;
      c.bdIM = TextoAAE(O, "inscricaoMunicipal");
      c.bdIE = "ISENTO";
      c.bdNOME = TextoAAE(O, "razaoSocial");
      c.bdAPELIDO = Copy(c.bdNOME, 1, 20);
      c.bdEMAIL = TextoAAE(O, "email");
      c.bdFONE = TextoAAE(O, "telefoneDdd") + TextoAAE(O, "telefoneNumero");
      const TXMLX_Node* E = O->GetFirstNodeName("endereco");
      c.bdENDERECO = TextoAAE(E, "logradouro");
      c.bdBAIRRO = TextoAAE(E, "bairro");
      c.bdCEP = TextoAAE(E, "cep");
      c.bdUF = TextoAAE(E, "codigoEstado");
      c.bdCOMPLEMENTO = TextoAAE(E, "complemento");
      c.bdNOMCID = TextoAAE(E, "descricaoMunicipio");
    }
    (wEmitida ? c.bdEHCLIENTE : c.bdEHFORNECEDOR) = true;
  } else if (wEmitida) {
    wContra = FCNPJCliente;
    wUFCliente = FUFCliente;
  }
  if (n.wUFNota.empty()) n.wUFNota = wUFCliente;
  n.wFornecedor = wEmitida ? FCNPJEmpresa : wContra;
  n.wIdCliente = wEmitida ? wContra : FCNPJEmpresa;
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

namespace uObjNFSeImport_Agill_Atibaia_eTax_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Agill>(), RegisterComponentClass<TObjNFSeImport_Atibaia>(),
                        RegisterComponentClass<TObjNFSeImport_eTax>(), true);
}  // namespace uObjNFSeImport_Agill_Atibaia_eTax_

}  // namespace escrita
