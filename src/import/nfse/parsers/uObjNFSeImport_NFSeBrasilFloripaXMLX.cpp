#include "import/nfse/parsers/uObjNFSeImport_NFSeBrasilFloripaXMLX.h"
#include "platform/kvt/Numeric_KVT.h"

#include <utility>
#include <vector>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_NFSeBrasilFloripaXMLX_ {
// How the layouts write their amounts: the Florianópolis files "1234.56" (a decimal comma also
// read, no grouping); the NFS-e Brasil values "R$ 1.234,56", or without the sign "1234.56".
constexpr TFormaNumero cNumeroFloripaXMLX = cNumeroQualquer;
constexpr TFormaNumero cNumeroBrasilXMLX{.Decimal = mdQualquer, .Milhar = true, .Moeda = true,
                                             .MilharSoComMoeda = true};
}  // namespace uObjNFSeImport_NFSeBrasilFloripaXMLX_
using uObjNFSeImport_NFSeBrasilFloripaXMLX_::cNumeroFloripaXMLX;
using uObjNFSeImport_NFSeBrasilFloripaXMLX_::cNumeroBrasilXMLX;

namespace uObjNFSeImport_NFSeBrasilFloripaXMLX_ {

constexpr const char* cSemDocumentoBF = "00000000000000";

// Text of a direct child, trimmed; empty without node or child.
std::string FilhoBF(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
// The first element of the name at any depth below n.
TXMLX_Node* AbaixoBF(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }
// Trimmed text of the first element of the name at any depth below n.
std::string PrimeiroBF(const TXMLX_Node* n, std::string_view prNome) {
  return n ? Trim(n->GetFirstNodeValueByName_Str(prNome)) : std::string();
}
std::string AtributoBF(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* a = n ? n->AttributeByName(prNome) : nullptr;
  return a ? a->FValue : std::string();
}

// Notes read but not yet in the list: a note is handed to the list only once every value of it
// converted, so a refused note leaves nothing behind (neither record nor person).
struct TPendentesBF {
  std::vector<std::pair<std::string, TNF_SERV>> Notas;  // an empty key: filed under the list's count
  // The record under the key: one read before in this note, or a new one (a note met again in the
  // list is read afresh, not summed onto it).
  TNF_SERV& Obtem(const std::string& prChave) {
    for (auto& [k, n] : Notas)
      if (!k.empty() && SameText(k, prChave)) return n;
    return Notas.emplace_back(prChave, TNF_SERV()).second;
  }
  TNF_SERV& Nova() { return Notas.emplace_back(std::string(), TNF_SERV()).second; }
  void Entrega(TListaNotasNFSe& prLista) {
    for (auto& [k, n] : Notas) prLista.Obtem(k.empty() ? std::to_string(prLista.Count()) : k) = std::move(n);
    Notas.clear();
  }
};

// The balance of a Florianópolis record after each item: with a positive rate a zero base is the
// accounting value and a zero ISS the rate over it; then the exempt or other amount and the
// reduction of a base below the value.
void SaldoFloripa(TNF_SERV& n, bool prLancarIsentas) {
  if (n.wAliqISSQN > Currency()) {
    if (n.wBaseISSQN.IsZero()) n.wBaseISSQN = n.wVlrContabil;
    if (n.wValorISSQN.IsZero()) n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wVlrContabil, n.wAliqISSQN, 2);
  }
  pSaldoBaseNFSe(n, prLancarIsentas, false);
}

// The situation of a Florianópolis note: status "1" is cancelled (dated by its cancellation, its
// amounts zeroed with ZerarCanc).
void SituacaoFloripa(TNF_SERV& n, bool prCancelada, const std::string& prDataCanc, bool prZerar) {
  n.wSitucaoSped = prCancelada ? "02" : "00";
  n.wSITDOCSPED = prCancelada ? 2 : 0;
  n.wSitTrib = prCancelada ? "C" : "N";
  n.wTipoNFGISS = prCancelada ? "2" : "1";
  n.wSitDocumento = prCancelada ? "C" : "N";
  n.wSituacaoISS = prCancelada ? "C" : "E";
  if (!prCancelada) return;
  n.wDtAnulacao = LeDataOpcionalCampo("DataCancelamento", prDataCanc, fdAnoMesDia);
  if (prZerar)
    for (Currency* c : {&n.wVlrContabil, &n.wAliqISSQN, &n.wValorISSQN, &n.wBaseISSQN, &n.wVlrIsentas, &n.wVlrOutras,
                        &n.wReducISSQN})
      *c = Currency();
}

}  // namespace uObjNFSeImport_NFSeBrasilFloripaXMLX_

using namespace uObjNFSeImport_NFSeBrasilFloripaXMLX_;

// ---- NFS-e Brasil

TObjNFSEImport_NFSeBrasil_XMLX::TObjNFSEImport_NFSeBrasil_XMLX(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "notas";
}

void TObjNFSEImport_NFSeBrasil_XMLX::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                                      TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!prNode) return;
  std::vector<TXMLX_Node*> wItens = prNode->GetListNodes("item");
  if (wItens.empty()) wItens.push_back(prNode);
  // The digits of "cnpj" of the identification group, else of its "cpf_cnpj".
  auto Documento = [](const TXMLX_Node* prGrupo, const char* prIdent) {
    const TXMLX_Node* i = AbaixoBF(prGrupo, prIdent);
    std::string w = TiraTodosSinais(PrimeiroBF(i, "cnpj"));
    if (w.empty()) w = TiraTodosSinais(PrimeiroBF(i, "cpf_cnpj"));
    return Trim(w);
  };
  for (size_t i = 0; i < wItens.size(); ++i) {
    TXMLX_Node* x = wItens[i];
    const TXMLX_Node* srv = AbaixoBF(x, "servico");
    const TXMLX_Node* pre = AbaixoBF(x, "prestacao_servico");
    const TXMLX_Node* tom = AbaixoBF(x, "tomador_servico");
    const std::string wPrestador = Documento(pre, "identificacao_prestador");
    const std::string wTomador = Documento(tom, "identificacao_tomador");
    FNotaAtual = FilhoBF(x, "numero");
    TTipoNota wTipo = tnNaoPertence;
    if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) continue;
    const bool wEmitida = wTipo == tnEmitida;
    const std::string wKind = wEmitida ? "E" : "R";
    const std::string ter = wEmitida ? wTomador : wPrestador;
    const TXMLX_Node* part = wEmitida ? tom : pre;
    const TXMLX_Node* wIdent = AbaixoBF(part, wEmitida ? "identificacao_tomador" : "identificacao_prestador");

    const std::string wId = AtributoBF(x, "id");
    const std::string wChave = (wId.empty() ? std::string() : wId + " - ") + FNotaAtual + " - " + std::to_string(i);
    TNF_SERV n;
    if (const TNF_SERV* e = prNotas.Busca(wChave)) n = *e;
    n.wFornecedor = wPrestador;
    n.wIdCliente = wTomador;
    n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
    n.wDtEmissao = LeDataCampo("data_emissao", FilhoBF(x, "data_emissao"), fdAnoMesDia);
    n.wCodAtv = FilhoBF(srv, "codigo_cnae");
    n.wChaveNFSe = FilhoBF(x, "codigo_verificacao");
    n.wObservacao = FilhoBF(srv, "observacao");
    n.wTipoObs = "F";
    n.wCodAtvUnico = n.wCodAtvSer = fTrataCodAtv(FilhoBF(srv, "codigo_tributacao_municipio"), tmX_XX, true);
    n.wESpecie = "NFS-e";
    n.wProduto = FProduto;
    n.wCondicao = "V";
    n.wCFOP = "5.124-999";
    n.wNatOPSer = 5124999;
    const std::string wSubstituida = FilhoBF(x, "nfs_substituida");
    const bool wCancelada = AnsiUpperCase(FilhoBF(x, "status")) == "CANCELADA" ||
                            (!wSubstituida.empty() && wSubstituida != "0");
    n.wSitucaoSped = wCancelada ? "02" : "00";
    n.wSitTrib = wCancelada ? "C" : "N";
    n.wTipoNFGISS = wCancelada ? "2" : "1";
    for (Currency* c : {&n.wVlrContabil, &n.wBaseISSQN, &n.wVlrDeducoes, &n.wAliqISSQN, &n.wValorISSQN, &n.wVlrOutras,
                        &n.wValorIRRF, &n.wVlrINSS, &n.wVlrPISRet, &n.wVlrCofinsRet, &n.wVlrCSLLRet, &n.wVlrISSRet})
      *c = Currency();
    if (!(FZerarCanc && wCancelada)) {
      const TXMLX_Node* v = AbaixoBF(srv, "valores");
      auto V = [v](const char* prNome) { return LeValorCampo(prNome, FilhoBF(v, prNome), cNumeroBrasilXMLX); };
      n.wVlrContabil = V("valor_servico");
      n.wBaseISSQN = V("base_calculo");
      n.wVlrDeducoes = V("valor_deducao");
      n.wAliqISSQN = V("aliquota_servico");
      n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
      n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
      n.wValorIRRF = V("valor_ir");
      n.wVlrINSS = V("valor_inss");
      n.wVlrPISRet = V("valor_pis");
      n.wVlrCofinsRet = V("valor_cofins");
      n.wVlrCSLLRet = V("valor_csll");
      if (FilhoBF(v, "iss_retido") == "1") {
        n.wVlrISSRet = V("valor_iss_retido");
        n.wValorISSQN = n.wVlrISSRet;
      }
    }

    // The other party, found or new, filled again.
    TCLIENTES_FORNECEDORES p;
    if (const TCLIENTES_FORNECEDORES* e = prPessoas.Busca(ter)) p = *e;
    p.bdNOME = FilhoBF(part, "razao_social");
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdTIPOPESSOA = Length(ter) == 14 ? 0 : 1;
    p.bdIM = FilhoBF(wIdent, "inscricao_municipal");
    p.bdIE = FilhoBF(wIdent, "inscricao_estadual");
    p.bdCNPJCPF = ter;
    if (const TXMLX_Node* e = AbaixoBF(part, "endereco")) {
      std::string wRua = FilhoBF(e, "logradouro");
      if (wRua.empty()) wRua = FilhoBF(e, "lograrouro");  // written so by some exports
      p.bdENDERECO = wRua + "," + FilhoBF(e, "numero");
      p.bdBAIRRO = FilhoBF(e, "bairro");
      p.bdCOMPLEMENTO = FilhoBF(e, "complemento");
      p.bdCODCID = FilhoBF(e, "codigo_municipio");
      p.bdCEP = FilhoBF(e, "cep");
      p.bdUF = FilhoBF(e, "uf");
      n.wCodCidNota = p.bdCODCID;
    }
    if (const TXMLX_Node* c = AbaixoBF(part, "contato")) {
      p.bdEMAIL = FilhoBF(c, "email");
      p.bdFONE = FilhoBF(c, "telefone");
    }
    if (const TCLIENTES_FORNECEDORES* e = prPessoas.Busca(ter)) p.CompletaCom(*e);
    (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
    n.wTipoLancSP = wKind;
    n.wUFNota = p.bdUF;
    prNotas.Obtem(wChave) = std::move(n);
    prPessoas.Obtem(ter) = std::move(p);
  }
}

// ---- Florianópolis

TObjNFSEImport_Floripa_XMLX::TObjNFSEImport_Floripa_XMLX(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  // The reader matches local names: "ns2:InfNFPSe" and "InfNFPSe" are one element.
  FNodeXML = "ns2:InfNFPSe";
  FFormatoImp = tfXMLX;
  FListaNodes = {"ns2:InfNFPSe", "InfNFPSe", "xmlNfpse"};
}

void TObjNFSEImport_Floripa_XMLX::pAdicionaNotaXML(TXMLX_Node* n, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!n) return;
  // Element names are local ones: a prefix of the note ("ns2:") is honoured on every name below it.
  const bool wEstruturada = n->TagNameUpper() == "INFNFPSE";
  std::string wPrestador, wTomador;
  const TXMLX_Node *pre = nullptr, *tom = nullptr;
  if (wEstruturada) {
    pre = AbaixoBF(n, "Prestador");
    tom = AbaixoBF(n, "Tomador");
    if (!pre && !tom) return;
    auto Documento = [](const TXMLX_Node* g) {
      std::string w = TiraTodosSinais(PrimeiroBF(g, "CNPJ"));
      if (w.empty()) w = TiraTodosSinais(PrimeiroBF(g, "CPF"));
      return Trim(w);
    };
    wPrestador = Documento(AbaixoBF(pre, "IdentificacaoPrestador"));
    wTomador = Documento(AbaixoBF(tom, "CPFCNPJ"));
    FNotaAtual = FilhoBF(n, "NumeroSerie");
  } else {
    wTomador = TiraTodosSinais(FilhoBF(n, "identificacaoTomador"));
    wPrestador = TiraTodosSinais(FilhoBF(n, "cnpjPrestador"));
    if (wPrestador.empty()) wPrestador = TiraTodosSinais(FilhoBF(n, "cpfPrestador"));
    FNotaAtual = FilhoBF(n, "numeroSerie");
  }
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wKind = wEmitida ? "E" : "R";
  const std::string T = wEmitida ? "Tomador" : "Prestador";
  auto Plano = [&](const char* prBase) { return FilhoBF(n, std::string(prBase) + T); };
  const TXMLX_Node* part = wEstruturada ? (wEmitida ? tom : pre) : nullptr;
  std::string ter = wEmitida ? wTomador : wPrestador;
  const std::string wBusca = ter;  // the person is looked up before a missing document is replaced
  std::string apelido;
  bool wSemDocumento = false;
  if (wEstruturada) {
    apelido = Copy(FilhoBF(part, "RazaoSocial"), 1, 20);
    wSemDocumento = ter.empty();
  } else {
    const std::string wPais = Plano("pais");
    wSemDocumento = ter.empty() || (!wPais.empty() && wPais != "1058");
    if (wSemDocumento) apelido = Copy(Plano("razaoSocial"), 1, 20);
  }
  if (wSemDocumento) ter = cSemDocumentoBF;
  // The note names a party without document as its person is keyed: by the 14 zeros in the
  // structured shape, by its name in the flat one.
  const std::string wChavePessoa = wSemDocumento && !wEstruturada ? apelido : ter;

  std::vector<TXMLX_Node*> wItens =
      wEstruturada ? n->GetListNodes("ItemServico") : [&] {
        const TXMLX_Node* l = n->GetChildByName("itensServico");
        return l ? l->GetListNodes("ItemServico") : std::vector<TXMLX_Node*>();
      }();
  if (wItens.empty()) {
    if (!FImportaTotal) return;  // no item: no note, no person
    wItens.push_back(nullptr);
  }
  if (FImportaTotal) wItens.resize(1);

  const std::string wIdp = [&] {
    const std::string a = AtributoBF(n, "id");
    return a.empty() ? a : a + " - ";
  }();
  const std::string wStatus = wEstruturada ? PrimeiroBF(n, "StatusNFPSe") : FilhoBF(n, "statusNFPSe");
  const bool wCancelada = wStatus == "1";
  const std::string wDataCanc = FilhoBF(n, wEstruturada ? "DataCancelamento" : "dataCancelamento");
  TPendentesBF wPend;
  for (const TXMLX_Node* item : wItens) {
    // The item's total first: a total that does not convert refuses the note before any record.
    Currency wTotalItem;
    if (!FImportaTotal && item)
      wTotalItem = wEstruturada ? fValorElementoNFSe(item, "ValorTotal", cNumeroFloripaXMLX)
                                : LeValorCampo("valorTotal", FilhoBF(item, "valorTotal"), cNumeroFloripaXMLX);
    const Currency wAliq = item ? fValorElementoNFSe(item, wEstruturada ? "Aliquota" : "aliquota", cNumeroFloripaXMLX, beFilho) : Currency();
    TNF_SERV& r = FImportaTotal ? wPend.Nova()
                                : wPend.Obtem(wEstruturada ? wIdp + FilhoBF(item, "IdCNAE")
                                                                    : FilhoBF(n, "codigoVerificacao") + " - " +
                                                                          FilhoBF(n, "numeroSerie") + " - " +
                                                                          FilhoBF(item, "idCNAE"));
    if (item) {
      const std::string wAtividade = Copy(FilhoBF(item, wEstruturada ? "CodigoAtividade" : "codigoCNAE"), 1, 7);
      r.wCodAtv = FImportaTotal ? wAtividade : FilhoBF(item, wEstruturada ? "IdCNAE" : "idCNAE");
      if (FImportaTotal && !wEstruturada) r.wCodAtv = FilhoBF(item, "codigoCNAE");
      r.wCodAtvUnico = wAtividade;
      r.wDescServico = FilhoBF(item, wEstruturada ? "DescricaoServico" : "descricaoServico");
      r.wCST = FilhoBF(item, wEstruturada ? "CST" : "cst");
      // The file gives the rate as a fraction: 0.05 is 5 %.
      r.wAliqISSQN = wAliq * Currency(100);
    }
    r.wFornecedor = wEmitida ? wPrestador : wChavePessoa;
    r.wIdCliente = wEmitida ? wChavePessoa : wTomador;
    r.wNrDocInicial = r.wNrDocFinal = FNotaAtual;
    r.wDtEmissao = LeDataCampo(wEstruturada ? "DataEmissao" : "dataEmissao", FilhoBF(n, wEstruturada ? "DataEmissao" : "dataEmissao"), fdAnoMesDia);
    r.wCFPS = FilhoBF(n, wEstruturada ? "CFPS" : "cfps");
    r.wChaveNFSe = FilhoBF(n, wEstruturada ? "CodigoVerificacao" : "codigoVerificacao");
    r.wTipoLancSP = wKind;
    r.wTipoObs = "F";
    r.wSerie = FSerie;
    r.wESpecie = "NFS-e";
    r.wCondicao = "V";
    r.wProduto = FProduto;
    r.wIndicador = "PJ";
    if (wEstruturada) {
      if (const TXMLX_Node* m = AbaixoBF(part, "Municipio")) r.wCodCidNota = PrimeiroBF(m, "CodigoMunicipio");
    } else {
      r.wCodCidNota = Plano("codigoMunicipio");
    }
    r.wBaseISSQN = r.wValorISSQN = Currency();
    if (FImportaTotal) {
      r.wVlrContabil = fValorElementoNFSe(n, "ValorTotalServicos", cNumeroFloripaXMLX);
      r.wBaseISSQN = fValorElementoNFSe(n, "BaseCalculo", cNumeroFloripaXMLX);
      r.wValorISSQN = fValorElementoNFSe(n, "ValorISSQN", cNumeroFloripaXMLX);
    } else {
      r.wVlrContabil += wTotalItem;
    }
    SaldoFloripa(r, FLancarIsentas);
    SituacaoFloripa(r, wCancelada, wDataCanc, FZerarCanc);
  }

  // The other party: found under its document, or new; filled again.
  const std::string wChaveFinal = !wBusca.empty() && prPessoas.Busca(wBusca) ? wBusca : wChavePessoa;
  TCLIENTES_FORNECEDORES p;
  if (const TCLIENTES_FORNECEDORES* e = prPessoas.Busca(wChaveFinal)) p = *e;
  p.bdCNPJCPF = ter;
  p.bdTIPOPESSOA = Length(ter) == 14 ? 0 : 1;
  if (wEstruturada) {
    p.bdNOME = FilhoBF(part, "RazaoSocial");
    if (const TXMLX_Node* e = part ? part->GetChildByName("Endereco") : nullptr) {
      p.bdENDERECO = FilhoBF(e, "Logradouro");
      p.bdBAIRRO = FilhoBF(e, "Bairro");
      p.bdCOMPLEMENTO = FilhoBF(e, "ComplementoEndereco");
      p.bdUF = FilhoBF(e, "UF");
      p.bdPAIS = FilhoBF(e, "Pais");
    }
    p.bdCODCID = PrimeiroBF(AbaixoBF(part, "Municipio"), "CodigoMunicipio");
    p.bdCEP = PrimeiroBF(AbaixoBF(part, "CodigoPostal"), "CEP");
    const TXMLX_Node* c = AbaixoBF(part, "Contato");
    p.bdEMAIL = PrimeiroBF(c, "Email");
    p.bdFONE = PrimeiroBF(c, "Telefone");
  } else {
    p.bdNOME = Plano("razaoSocial");
    p.bdENDERECO = Plano("logradouro");
    p.bdBAIRRO = Plano("bairro");
    p.bdCOMPLEMENTO = Plano("complementoEndereco");
    p.bdCODCID = Plano("codigoMunicipio");
    p.bdCEP = Plano("codigoPostal");
    p.bdNOMCID = Plano("nomeMunicipio");
    p.bdUF = Plano("uf");
    p.bdPAIS = Plano("pais");
    p.bdEMAIL = Plano("email");
    p.bdFONE = Plano("telefone");
  }
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  if (wSemDocumento || (!wEstruturada && !p.bdPAIS.empty() && p.bdPAIS != "1058")) {
    p.bdTIPOPESSOA = 2;
    p.bdCODCID = "9999999";
    p.bdUF = "EX";
  }
  if (const TCLIENTES_FORNECEDORES* e = prPessoas.Busca(wChaveFinal)) p.CompletaCom(*e);
  // A party of both kinds keeps both roles.
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  wPend.Entrega(prNotas);
  prPessoas.Obtem(wChaveFinal) = std::move(p);
}

}  // namespace escrita
