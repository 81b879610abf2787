#include "import/nfse/parsers/uObjNFSeImport_eISSCebiInfo.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_eISSCebiInfo_ {
// How the layout writes its amounts: "1.234,56", "1234,56" or "1234.56".
constexpr TFormaNumero cNumeroCebi = cNumeroQualquerMilhar;
}  // namespace uObjNFSeImport_eISSCebiInfo_
using uObjNFSeImport_eISSCebiInfo_::cNumeroCebi;

namespace uObjNFSeImport_eISSCebiInfo_ {

std::string TextoCebi(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}

}  // namespace uObjNFSeImport_eISSCebiInfo_

using namespace uObjNFSeImport_eISSCebiInfo_;

TObjNFSeImport_eISSCebiInfo::TObjNFSeImport_eISSCebiInfo(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  FNodeXML = "NOTA_FISCAL";
}

bool TObjNFSeImport_eISSCebiInfo::fReconheceArquivo(std::string_view t) {
  for (const char* p : {"dados_prestador", "nome_prestador", "autenticidade_nf", "observacoes", "vlservico"})
    if (t.find(p) == std::string_view::npos) return false;
  return true;
}

Currency TObjNFSeImport_eISSCebiInfo::GetRetornaValor(const std::string& prCampo, const std::string& prValor) {
  return LeValorCampo(prCampo, prValor, cNumeroCebi);
}

void TObjNFSeImport_eISSCebiInfo::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* P = N->GetFirstNodeName("DADOS_PRESTADOR");
  const TXMLX_Node* T = N->GetFirstNodeName("DADOS_TOMADOR");
  const TTipoNota wLado = LadoDaEmpresa(TextoCebi(P, "CNPJ_PRESTADOR"), TextoCebi(T, "CNPJ_TOMADOR"));
  if (wLado == tnNaoPertence) return;
  const std::string wTipo = wLado == tnEmitida ? "E" : "R";
  const bool wEmitida = wTipo == "E";
  const TXMLX_Node* O = wEmitida ? T : P;
  const std::string s = wEmitida ? "_TOMADOR" : "_PRESTADOR";
  std::string wIdentidade = TiraTodosSinais(TextoCebi(O, "CNPJ" + s));
  int wTipoPessoa = 0;
  if (wIdentidade.empty()) {
    wIdentidade = TiraTodosSinais(TextoCebi(O, "CPF" + s));
    wTipoPessoa = 1;
  }
  if (wIdentidade.empty()) {
    wIdentidade = TextoCebi(O, "NOME" + s);
    wTipoPessoa = 2;
  }
  FNotaAtual = TextoCebi(N, "NUMERO_NOTA");
  auto V = [&](const char* prNome) { return GetRetornaValor(prNome, TextoCebi(N, prNome)); };

  TNF_SERV n;
  // The person's city names the note's.
  std::string wCidadePessoa;
  if (const TCLIENTES_FORNECEDORES* c = prPessoas.Busca(wIdentidade))
    wCidadePessoa = c->bdNOMCID;
  else
    wCidadePessoa = TextoCebi(O, "CIDADE" + s);
  n.wNomeCidNota = wCidadePessoa;
  n.wDtEmissao = LeDataCampo("DATAEMISSAO", TextoCebi(N, "DATAEMISSAO"), fdDiaMesAno);
  n.wDtExecucaoServ = n.wDtEmissao;
  n.wChaveNFSe = TextoCebi(N, "AUTENTICIDADE_NF");
  n.wTipoLancSP = wTipo;
  n.wCondicao = "V";
  n.wTipoObs = "F";
  if (wEmitida) {
    n.wIdCliente = wIdentidade;
    n.wFornecedor = FCNPJEmpresa;
  } else {
    n.wIdCliente = FCNPJEmpresa;
    n.wFornecedor = wIdentidade;
  }
  n.wSerie = TextoCebi(N, "SERIE_NOTA") + TextoCebi(N, "SUBSERIE_NOTA");
  n.wESpecie = "NFS-e";
  n.wProduto = FProduto;
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  const std::string wCod = StringReplace(TextoCebi(N, "CODSERVICO"), "-", ".", {rfReplaceAll});
  const size_t wPonto = wCod.find('.');
  n.wCodAtvSer = wPonto == 1 || wPonto == 2 ? wCod : RightStr(wCod, 5);
  const std::string wUFPrest = UpperCase(TextoCebi(P, "UF_PRESTADOR")), wUFToma = UpperCase(TextoCebi(T, "UF_TOMADOR"));
  if (wEmitida) {
    n.wUFNota = wUFToma;
    n.wCFOP = wUFPrest != wUFToma ? "6.124-999" : "5.124-999";
  } else {
    n.wUFNota = wUFPrest;
    n.wCFOP = wUFPrest != wUFToma ? "2.126-999" : "1.126-999";
  }
  if (Copy(TextoCebi(N, "EMISSAO"), 1, 1) == "A") {
    n.wObservacao = TextoCebi(N, "OBSERVACOES");
    n.wSitucaoSped = "00";
    n.wSitTrib = "N";
    n.wTipoNFGISS = "1";
  } else {
    n.wSitucaoSped = "02";
    n.wObservacao = "Nota Fiscal Cancelada";
    n.wSitTrib = "C";
    n.wSitDocumento = "C";
    n.wTipoNFGISS = "2";
  }
  if (FZerarCanc && n.wSitucaoSped == "02") {
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = V("VLSERVICO");
    n.wAliqISSQN = V("ALIQUOTAISS");
    n.wValorISSQN = V("VALORISS");
    if (n.wAliqISSQN > Currency()) n.wBaseISSQN = RoundCurrency(n.wValorISSQN / (n.wAliqISSQN / Currency(100)), 2);
    // A base within two cents of the accounting value (or above it) is the accounting value.
    if (n.wVlrContabil - n.wBaseISSQN <= Currency::FromRaw(200)) n.wBaseISSQN = n.wVlrContabil;
    n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
    n.wVlrISSRet = V("VALORISSRETIDO");
    n.wVlrPISRet = V("VALORPIS");
    n.wVlrCofinsRet = V("VALORCOFINS");
    n.wVlrCSLLRet = V("VALORCSLL");
    n.wVlrINSS = V("VALORINSS");
    n.wValorIRRF = V("VALORIRRF");
  }
  // Stored once read whole: a refused note leaves neither note nor person.
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
  if (!prPessoas.Busca(wIdentidade)) {
    TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wIdentidade);
    c.bdEHFORNECEDOR = !wEmitida;
    c.bdEHCLIENTE = wEmitida;
    c.bdCNPJCPF = TiraTodosSinais(TextoCebi(O, "CNPJ" + s));
    if (c.bdCNPJCPF.empty()) c.bdCNPJCPF = TiraTodosSinais(TextoCebi(O, "CPF" + s));
    c.bdNOME = TextoCebi(O, "NOME" + s);
    c.bdENDERECO = TextoCebi(O, "ENDERECO" + s);
    c.bdCEP = TextoCebi(O, "CEP" + s);
    c.bdBAIRRO = TextoCebi(O, "BAIRRO" + s);
    c.bdFONE = TextoCebi(O, "FONE" + s);
    c.bdEMAIL = TextoCebi(O, "EMAIL" + s);
    c.bdNOMCID = TextoCebi(O, "CIDADE" + s);
    c.bdUF = TextoCebi(O, "UF" + s);
    c.bdIE = TextoCebi(O, "INSCRESTADUAL" + s);
    if (!wEmitida) c.bdIM = TextoCebi(O, "INSCRMUNICIPAL_PRESTADOR");
    c.bdTIPOPESSOA = wTipoPessoa;
    c.bdAPELIDO = Copy(c.bdNOME, 1, 30);
  }
}

namespace uObjNFSeImport_eISSCebiInfo_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_eISSCebiInfo>(), true);
}  // namespace uObjNFSeImport_eISSCebiInfo_

}  // namespace escrita
