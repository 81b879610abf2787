// Sete Lagoas and Tecnos: exports that hold only notes the company issued. They carry no provider
// document to check the company against: the file chosen is the company's.

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_SeteLagoasTecnos_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroSeteLagoas = cNumeroQualquer;
}  // namespace uObjNFSeImport_SeteLagoasTecnos_
using uObjNFSeImport_SeteLagoasTecnos_::cNumeroSeteLagoas;

namespace uObjNFSeImport_SeteLagoasTecnos_ {

bool Contem(std::string_view t, std::initializer_list<const char*> prTrechos) {
  for (const char* p : prTrechos)
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

// The elements of that name in the document, the root included.
std::vector<TXMLX_Node*> Elementos(TXMLX_Doc& prDoc, std::string_view prNome) {
  std::vector<TXMLX_Node*> w;
  if (SameText(prDoc.FNode->NomeQualificado(), prNome)) w.push_back(prDoc.FNode);
  pListaNodes(prDoc.FNode, prNome, w);
  return w;
}

}  // namespace uObjNFSeImport_SeteLagoasTecnos_

using namespace uObjNFSeImport_SeteLagoasTecnos_;

// ---- Sete Lagoas

bool TObjNFSEImport_SeteLagoas::fReconheceArquivo(std::string_view t) {
  return Contem(t, {"exportacao", "tomador_cnpjcpf", "discriminacao", "codservico", "<nota", "tomador_inscrmunicipal"});
}

void TObjNFSEImport_SeteLagoas::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LeDocumentos(EntradasLista(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    // Every note of each export (a note element holds the fields, its number among them).
    std::vector<TXMLX_Node*> w;
    for (TXMLX_Node* e : Elementos(prDoc, "exportacao")) {
      const size_t wAntes = w.size();
      for (TXMLX_Node* c : e->Children())
        if (SameText(c->FTagName, "nota") && c->ChildCount() > 0) w.push_back(c);
      if (w.size() == wAntes)
        if (TXMLX_Node* n = fCataNode(e, "nota")) w.push_back(n);
    }
    for (size_t i = 0; i < w.size(); ++i) LeNota(static_cast<int>(i), [&] { pAdicionaNota(w[i], prNotas, prPessoas); });
  });
}

void TObjNFSEImport_SeteLagoas::pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                              TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* N = prNode;
  auto Texto = [&](std::string_view prNome) { return fStringXML(N, prNome); };
  auto Valor = [&](std::string_view prNome) { return fValorElementoNFSe(N, prNome, cNumeroSeteLagoas, beNomeCompleto); };
  const std::string wChave = TiraTodosSinais(Texto("tomador_cnpjcpf"));
  FNotaAtual = Texto("nota");
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wChave);
  if (!p) {
    p = &prPessoas.Obtem(wChave);
    p->bdEHCLIENTE = true;
    p->bdNOME = Texto("tomador_nome");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdPARTICIPANTE = p->bdCNPJCPF = wChave;
    p->bdIM = Texto("tomador_inscrmunicipal");
    p->bdENDERECO = Texto("tomador_logradouro") + "," + Texto("tomador_numero");
    p->bdCOMPLEMENTO = Texto("tomador_complemento");
    p->bdBAIRRO = Texto("tomador_bairro");
    p->bdCEP = Texto("tomador_cep");
    p->bdNOMCID = Texto("tomador_municipio");
    p->bdUF = Texto("tomador_uf");
    p->bdEMAIL = Texto("tomador_email");
    p->bdIE = "ISENTO";
  }
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wCondicao = "V";
  n.wTipoLancSP = "E";
  n.wESpecie = "NFS-e";
  n.wTipoObs = "F";
  n.wSerie = FSerie;
  n.wProduto = FProduto;
  n.wDtEmissao = LeDataCampo("emissao", Texto("emissao"), fdAnoMesDia);
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wIdCliente = wChave;
  n.wFornecedor = FCNPJEmpresa;
  n.wDescServico = Texto("discriminacao");
  n.wVlrContabil = Valor("valortotal");
  n.wVlrDeducoes = Valor("valordeducoes");
  n.wValorISSQN = Valor("valoriss");
  n.wVlrISSRet = Valor("issretido");
  n.wUFNota = p->bdUF;
  n.wVlrPISRet = Valor("pispasep");
  n.wVlrCofinsRet = Valor("cofins");
  n.wVlrCSLLRet = Valor("contribuicaosocial");
  n.wValorIRRF = Valor("irrf");
  if (const TXMLX_Node* S = fCataNode(N, "codservico")) {
    n.wCodServ = fStringXML(S, "codservico");
    n.wBaseISSQN = fValorElementoNFSe(S, "basecalculo", cNumeroSeteLagoas, beNomeCompleto);
  }
  const std::string wEstado = Texto("estado");
  n.wSitucaoSped = !wEstado.empty() && (wEstado[0] == 'E' || wEstado[0] == 'N') ? "00" : "02";
  // A cancelled note of this export is always cleared.
  if (n.wSitucaoSped == "02") n.pCancelaNFSe();
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

// ---- Tecnos

bool TObjNFSEImport_Tecnos::fReconheceArquivo(std::string_view t) {
  return Contem(t, {"nota", "enfs_prestado", "enfs_notafisc", "enfs__tomador", "enfs_rolderps"});
}

void TObjNFSEImport_Tecnos::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                         TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  LeDocumentos(EntradasLista(), teUTF8, [&](TXMLX_Doc& prDoc, const std::string&) {
    const auto w = Elementos(prDoc, "nota");
    for (size_t i = 0; i < w.size(); ++i) LeNota(static_cast<int>(i), [&] { pAdicionaNota(w[i], prNotas, prPessoas); });
  });
}

void TObjNFSEImport_Tecnos::pAdicionaNota(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  // The listed element is itself a "nota" or holds one.
  const TXMLX_Node* N = fCataNode(prNode, "nota");
  if (!N) N = prNode;
  const TXMLX_Node* P = fCataNode(N, "enfs_prestado");
  const TXMLX_Node* T = fCataNode(N, "enfs__tomador");
  const TXMLX_Node* I = fCataNode(N, "enfs_itemnota");
  const TXMLX_Node* R = fCataNode(N, "enfs_rolderps");
  const TXMLX_Node* F = fCataNode(N, "enfs_notafisc");
  if (!P || !T || !I || !R || !F) return;
  FNotaAtual = fStringXML(F, "ennf_idnumero");
  const std::string wTomador = fStringXML(F, "documentoTomadorFormatado");
  const std::string wChave = SoNumeros(wTomador);
  // The taker's data of its latest note.
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wChave);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  p.bdEHCLIENTE = true;
  p.bdEHFORNECEDOR = false;
  p.bdCNPJCPF = wChave;
  p.bdIM = fStringXML(T, "esto_incscric");
  p.bdIE = "ISENTO";
  p.bdNOME = fStringXML(T, "esto_razasoci");
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdENDERECO = fStringXML(T, "esen_endereco");
  p.bdCOMPLEMENTO = fStringXML(T, "esen_compleme");
  p.bdBAIRRO = fStringXML(T, "esen_nmbairro");
  p.bdCEP = fStringXML(T, "esen_codigcep");
  p.bdCODCID = fStringXML(T, "esen_idcidade");
  p.bdUF = fStringXML(T, "esen_unidfede");
  p.bdFONE = fStringXML(T, "esto_telefone");
  p.bdEMAIL = fStringXML(T, "esto_endemail");
  p.bdPAIS = fStringXML(T, "enes__codpais");
  p.CompletaCom(wAnterior);

  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wCondicao = "V";
  n.wTipoLancSP = "E";
  n.wESpecie = "NFS-e";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wIdCliente = wTomador;
  n.wFornecedor = FCNPJEmpresa;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wUFNota = fStringXML(T, "esen_unidfede");
  n.wSerie = fStringXML(I, "enrp_serierps");
  n.wDtEmissao = LeDataCampo("ennf_dataemis", fStringXML(F, "ennf_dataemis"), fdAnoMesDia);
  n.wVlrContabil = fValorElementoNFSe(I, "envl_servicos", cNumeroSeteLagoas, beNomeCompleto);
  n.wVlrDeducoes = fValorElementoNFSe(I, "envl_deducoes", cNumeroSeteLagoas, beNomeCompleto);
  n.wVlrPISRet = fValorElementoNFSe(I, "envl_valorpis", cNumeroSeteLagoas, beNomeCompleto);
  n.wVlrCofinsRet = fValorElementoNFSe(I, "envl_vlcofins", cNumeroSeteLagoas, beNomeCompleto);
  n.wVlrINSS = fValorElementoNFSe(I, "envl_vlorinss", cNumeroSeteLagoas, beNomeCompleto);
  n.wValorIRRF = fValorElementoNFSe(I, "envl_valor_ir", cNumeroSeteLagoas, beNomeCompleto);
  n.wVlrCSLLRet = fValorElementoNFSe(I, "envl_vlr_csll", cNumeroSeteLagoas, beNomeCompleto);
  n.wVlrOutras = fValorElementoNFSe(I, "envl_outreten", cNumeroSeteLagoas, beNomeCompleto);
  n.wValorISSQN = fValorElementoNFSe(I, "envl_valoriss", cNumeroSeteLagoas, beNomeCompleto);
  n.wBaseISSQN = fValorElementoNFSe(I, "envl_basecalc", cNumeroSeteLagoas, beNomeCompleto);
  n.wAliqISSQN = fValorElementoNFSe(I, "envl_aliquota", cNumeroSeteLagoas, beNomeCompleto);
  n.wCodCidNota = fStringXML(I, "enin_munincid");
  n.wInscMunicipio = fStringXML(I, "enin_exigibil");
  n.wDescServico = fStringXML(I, "esal_descrica");
  n.wVlrISSRet = Trim(fStringXML(I, "envl_issretid")) == "1" ? n.wValorISSQN : Currency();
  n.wSitucaoSped = Trim(fStringXML(R, "enrp_statusrp")) == "1" ? "00" : "02";
  n.wChaveNFSe = fStringXML(F, "ennf_verifica");
  n.wDtExecucaoServ = LeDataOpcionalCampo("enrp_dataemis", fStringXML(R, "enrp_dataemis"), fdAnoMesDia);
  n.wProduto = FProduto;
  n.wCodAtv = fStringXML(I, "enin_itemlist");
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
}

namespace uObjNFSeImport_SeteLagoasTecnos_ {
const bool gRegistro =
    (RegisterComponentClass<TObjNFSEImport_SeteLagoas>(), RegisterComponentClass<TObjNFSEImport_Tecnos>(), true);
}  // namespace uObjNFSeImport_SeteLagoasTecnos_

}  // namespace escrita
