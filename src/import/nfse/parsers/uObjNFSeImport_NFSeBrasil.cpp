#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_NFSeBrasil_ {
// How the layout writes its amounts: "R$ 1.234,56", or without the sign "1234.56".
constexpr TFormaNumero cNumeroNFSeBrasil = TFormaNumero{.Decimal = mdQualquer, .Milhar = true, .Moeda = true, .MilharSoComMoeda = true};
}  // namespace uObjNFSeImport_NFSeBrasil_
using uObjNFSeImport_NFSeBrasil_::cNumeroNFSeBrasil;

namespace uObjNFSeImport_NFSeBrasil_ {

// A value of the item: its own child first, else the first element of that name below it.
std::string DoItemNFSeBrasil(const TXMLX_Node* prItem, std::string_view prNome) {
  for (const TXMLX_Node* c : prItem->Children())
    if (SameText(c->NomeQualificado(), prNome)) return c->FValue;
  return fStringXML(prItem, prNome);
}

// The provider's (0) or taker's (1) number: "cnpj" of the identification, else its "cpf_cnpj".
std::string GetCPFCNPJNFSeBrasil(const TXMLX_Node* prItem, int prParte) {
  const TXMLX_Node* g = fCataNode(prItem, prParte == 0 ? "prestacao_servico" : "tomador_servico");
  const TXMLX_Node* i = fCataNode(g, prParte == 0 ? "identificacao_prestador" : "identificacao_tomador");
  std::string w = TiraTodosSinais(fStringXML(i, "cnpj"));
  if (w.empty()) w = TiraTodosSinais(fStringXML(i, "cpf_cnpj"));
  return Trim(w);
}

}  // namespace uObjNFSeImport_NFSeBrasil_

using namespace uObjNFSeImport_NFSeBrasil_;

TObjNFSEImport_NFSeBrasil::TObjNFSEImport_NFSeBrasil(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfXML;
  FNodeXML = "notas";
}

bool TObjNFSEImport_NFSeBrasil::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"descricao_cnae", "uf_municipio", "codigo_tributacao_municipio", "codigo_verificacao",
                        "natureza_operacao", "outras_informacoes"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

void TObjNFSEImport_NFSeBrasil::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSEImport_NFSeBrasil::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  int wPosicao = -1;
  for (TXMLX_Node* wItem : prNode->Children()) {
    if (!SameText(wItem->NomeQualificado(), "item")) continue;
    ++wPosicao;
    const TXMLX_Node* S = fCataNode(wItem, "servico");
    const std::string wPrestador = GetCPFCNPJNFSeBrasil(wItem, 0), wTomador = GetCPFCNPJNFSeBrasil(wItem, 1);
    FNotaAtual = DoItemNFSeBrasil(wItem, "numero");
    TTipoNota wTipo = tnNaoPertence;
    if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) continue;
    const bool wEmitida = wTipo == tnEmitida;
    const TXMLX_Node* C = fCataNode(wItem, wEmitida ? "tomador_servico" : "prestacao_servico");
    const TXMLX_Node* wIdent = fCataNode(C, wEmitida ? "identificacao_tomador" : "identificacao_prestador");
    const std::string wDocumento = wEmitida ? wTomador : wPrestador;

    TNF_SERV n;
    n.wFornecedor = wPrestador;
    n.wIdCliente = wTomador;
    n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
    n.wDtEmissao = LeDataCampo("data_emissao", DoItemNFSeBrasil(wItem, "data_emissao"), fdAnoMesDia);
    n.wCodAtv = fStringXML(S, "codigo_cnae");
    n.wChaveNFSe = DoItemNFSeBrasil(wItem, "codigo_verificacao");
    n.wObservacao = fStringXML(S, "observacao");
    n.wTipoObs = "F";
    n.wCodCidNota = fStringXML(fCataNode(C, "endereco"), "codigo_municipio");
    n.wCodAtvUnico = fTrataCodAtv(fStringXML(S, "codigo_tributacao_municipio"), tmX_XX, true);
    const std::string wSubstituida = Trim(DoItemNFSeBrasil(wItem, "nfs_substituida"));
    const bool wCancelada =
        AnsiUpperCase(Trim(DoItemNFSeBrasil(wItem, "status"))) == "CANCELADA" || (!wSubstituida.empty() && wSubstituida != "0");
    n.wSitucaoSped = wCancelada ? "02" : "00";
    n.wSitTrib = wCancelada ? "C" : "N";
    n.wTipoNFGISS = wCancelada ? "2" : "1";
    if (wCancelada && FZerarCanc) {
      n.pCancelaNFSe();
    } else {
      const TXMLX_Node* V = fCataNode(S, "valores");
      const Currency wValor = fValorElementoNFSe(V, "valor_servico", cNumeroNFSeBrasil, beNomeCompleto);
      n.wVlrContabil = wValor;
      n.wBaseISSQN = fValorElementoNFSe(V, "base_calculo", cNumeroNFSeBrasil, beNomeCompleto);
      n.wVlrDeducoes = fValorElementoNFSe(V, "valor_deducao", cNumeroNFSeBrasil, beNomeCompleto);
      n.wAliqISSQN = fAliquotaElementoNFSe(V, "aliquota_servico", cNumeroNFSeBrasil, faCentesimosFracaoOuPercentual, beNomeCompleto);
      n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
      n.wVlrOutras = wValor - n.wBaseISSQN;
      n.wValorIRRF = fValorElementoNFSe(V, "valor_ir", cNumeroNFSeBrasil, beNomeCompleto);
      n.wVlrINSS = fValorElementoNFSe(V, "valor_inss", cNumeroNFSeBrasil, beNomeCompleto);
      n.wVlrPISRet = fValorElementoNFSe(V, "valor_pis", cNumeroNFSeBrasil, beNomeCompleto);
      n.wVlrCofinsRet = fValorElementoNFSe(V, "valor_cofins", cNumeroNFSeBrasil, beNomeCompleto);
      n.wVlrCSLLRet = fValorElementoNFSe(V, "valor_csll", cNumeroNFSeBrasil, beNomeCompleto);
      if (fStringXML(V, "iss_retido") == "1") {
        n.wVlrISSRet = fValorElementoNFSe(V, "valor_iss_retido", cNumeroNFSeBrasil, beNomeCompleto);
        n.wValorISSQN = n.wVlrISSRet;
      }
    }
    const TXMLX_Node* wId = wItem->AttributeByName("id");
    prNotas.Obtem((wId ? wId->FValue : std::string()) + " - " + FNotaAtual + " - " + std::to_string(wPosicao)) =
        std::move(n);

    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocumento);
    const TCLIENTES_FORNECEDORES wAnterior = p;
    const TXMLX_Node* E = fCataNode(C, "endereco");
    const TXMLX_Node* T = fCataNode(C, "contato");
    p.bdNOME = fStringXML(C, "razao_social");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdTIPOPESSOA = Length(wDocumento) == 14 ? 0 : 1;
    p.bdIM = fStringXML(wIdent, "inscricao_municipal");
    p.bdIE = fStringXML(wIdent, "inscricao_estadual");
    p.bdCNPJCPF = wDocumento;
    p.bdENDERECO = fStringXML(E, "logradouro") + "," + fStringXML(E, "numero");
    p.bdBAIRRO = fStringXML(E, "bairro");
    p.bdCOMPLEMENTO = fStringXML(E, "complemento");
    p.bdCODCID = fStringXML(E, "codigo_municipio");
    p.bdCEP = fStringXML(E, "cep");
    p.bdUF = fStringXML(E, "uf");
    p.bdEMAIL = fStringXML(T, "email");
    p.bdFONE = fStringXML(T, "telefone");
    p.CompletaCom(wAnterior);
  }
}

namespace uObjNFSeImport_NFSeBrasil_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_NFSeBrasil>(), true);
}  // namespace uObjNFSeImport_NFSeBrasil_

}  // namespace escrita
