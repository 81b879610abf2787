// The Prime parser (service notes in the shape of an NF-e: "infNFe" with "ide", "emit", "dest" and
// one "prod" per item) and the eNota parser ("NOTA" notes of flat lower-case elements, all issued
// by the company).

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TObjNFSeImport_Prime : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Prime, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Prime(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "infNFe";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_ENota : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_ENota, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_ENota(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "NOTA";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_PrimeENota_ {

bool TodosPE(std::string_view t, std::initializer_list<const char*> prTextos) {
  for (const char* s : prTextos)
    if (t.find(s) == std::string_view::npos) return false;
  return true;
}

}  // namespace uObjNFSeImport_PrimeENota_

using namespace uObjNFSeImport_PrimeENota_;

// ---- Prime

bool TObjNFSeImport_Prime::fReconheceArquivo(std::string_view t) {
  return TodosPE(t, {"<ide", "nnf", "dhemi", "natop", "cprod", "xdet"});
}

void TObjNFSeImport_Prime::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                            TListaPessoasNFSe& prPessoas) {
  auto Num = [](const TXMLX_Node* n, const char* prNome) { return LeValorCampo(prNome, TextoFilhoXML(n, prNome), cNumeroQualquer); };
  TXMLX_Node* wEmit = N->GetChildByName("emit");
  TXMLX_Node* wDest = N->GetChildByName("dest");
  TXMLX_Node* wIde = N->GetChildByName("ide");
  FNotaAtual = TextoFilhoXML(wIde, "nNF");
  if (!wEmit) return;
  bool wEmitida = false;
  if (PrestadorEhEmpresa(wEmit->GetNodeValueByName_Str("CNPJ"))) {
    wEmitida = true;
  } else if (!wDest || !TomadorEhEmpresaNFSe(FCNPJEmpresa, wDest->GetNodeValueByName_Str("CNPJ"))) {
    return;  // not the company's: passed over without a message
  }
  TXMLX_Node* wParte = wEmitida ? wDest : wEmit;
  std::string wOutro;
  if (wParte) {
    wOutro = wParte->GetNodeValueByName_Str("CNPJ");
    if (wOutro.empty()) wOutro = wParte->GetNodeValueByName_Str("CPF");
  }

  // The note filled aside: a note whose amount does not convert adds nothing.
  TNF_SERV w;
  if (wEmitida) {
    // An issued note without taker has none (the generic client when one is set), never the
    // company as its own taker.
    w.wIdCliente = wParte ? wOutro : SoNumeros(FCliDiversosCNPJ);
    w.wFornecedor = FCNPJEmpresa;
  } else {
    w.wIdCliente = FCNPJEmpresa;
    w.wFornecedor = wOutro;
  }
  TXMLX_Node* wId = N->AttributeByName("Id");
  w.wChaveNFSe = wId ? SoNumeros(wId->FValue) : std::string();
  w.wNrDocInicial = w.wNrDocFinal = FNotaAtual;
  w.wSerie = TextoFilhoXML(wIde, "serie");
  w.wDtEmissao = w.wDtExecucaoServ = SoNumeros(Copy(TextoFilhoXML(wIde, "dhEmi"), 1, 10));
  w.wCondicao = FCondPag;
  w.wESpecie = "NFS-e";
  w.wTipoObs = "F";
  w.wSitucaoSped = "00";
  w.wProduto = FProduto;
  w.wTipoLancSP = wEmitida ? "E" : "R";
  Currency wMaiorISS;
  for (TXMLX_Node* i : N->GetListNodes("prod")) {
    w.wVlrMateriais += Num(i, "vMat");
    const Currency wISS = Num(i, "vISSQN");
    if (wISS > wMaiorISS) {
      wMaiorISS = wISS;
      w.wDescServico = TextoFilhoXML(i, "xDet");
      w.wCodAtvUnico = TextoFilhoXML(i, "cProd");
    }
    w.pAddValoresISSQNSemBase(Num(i, "vProd"), Num(i, "vAliq"), wISS, Currency(), Currency());
  }
  w.wCodServ = w.wCodAtvSer = w.wCodAtv = w.wCodAtvUnico;

  TCLIENTES_FORNECEDORES* p = nullptr;
  if (wParte && !wOutro.empty()) {
    p = prPessoas.Busca(wOutro);
    if (!p) {
      p = &prPessoas.Obtem(wOutro);
      auto S = [wParte](const char* prNome) { return wParte->GetFirstNodeValueByName_Str(prNome); };
      p->bdCNPJCPF = wOutro;
      p->bdIM.clear();
      p->bdNOME = S("xNome");
      p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
      p->bdENDERECO = S("xLgr") + ", " + S("nro");
      p->bdCOMPLEMENTO = S("xCpl");
      p->bdBAIRRO = S("xBairro");
      p->bdCEP = S("CEP");
      p->bdNOMCID = S("xMun");
      p->bdUF = S("UF");
      p->bdFONE = S("fone");
    }
    (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
  }
  if (UpperCase(TextoFilhoXML(wIde, "natOp")) != "SPDM" && p) w.wUFNota = p->bdUF;
  if (w.wUFNota.empty()) w.wUFNota = FUFEmpresa;
  w.wCFOP = w.wUFNota == FUFEmpresa ? "5.124-999" : w.wUFNota == "EX" ? "7.124-999" : "6.124-999";
  // Keyed by the note's access key (without one, by the one note key): the same note in two files
  // is one record.
  const std::string wChave = !w.wChaveNFSe.empty()
                                 ? w.wChaveNFSe
                                 : ChaveNotaNFSe(wEmit->GetNodeValueByName_Str("CNPJ"), FNotaAtual, TextoFilhoXML(wIde, "serie"));
  prNotas.Obtem(wChave) = std::move(w);
}

// ---- eNota

bool TObjNFSeImport_ENota::fReconheceArquivo(std::string_view t) {
  return TodosPE(t, {"datahoraemissao", "valortotal", "codverificacao", "tomador_municipio"});
}

void TObjNFSeImport_ENota::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& /*prCanceladas*/,
                                            TListaPessoasNFSe& prPessoas) {
  auto S = [N](const char* prNome) { return N->GetNodeValueByName_Str(prNome); };
  auto Num = [&](const char* prNome) { return LeValorCampo(prNome, Trim(S(prNome)), cNumeroQualquer); };
  const std::string wNumero = S("numero");
  FNotaAtual = wNumero;
  const std::string wTomador = TiraTodosSinais(S("tomador_cnpjcpf"));

  TNF_SERV w;
  w.wIdCliente = wTomador;
  w.wFornecedor = FCNPJEmpresa;
  w.wNrDocInicial = w.wNrDocFinal = wNumero;
  w.wDtEmissao = w.wDtExecucaoServ = LeDataCampo("datahoraemissao", S("datahoraemissao"), fdAnoMesDia);
  w.wVlrContabil = Num("valortotal");
  w.wVlrDeducoes = Num("deducoes");
  w.wValorIRRF = Num("irrf");
  w.wVlrCofinsRet = Num("cofins");
  w.wVlrPISRet = Num("pispasep");
  w.wVlrINSS = Num("inss");
  w.wVlrCSLLRet = Num("contribuicaosocial");
  w.wSitucaoSped = Trim(S("estado")) == "E" ? "00" : "02";
  w.wObservacao = S("observacoes");
  w.wMotivoCancel = S("motivocancelamento");
  w.wChaveNFSe = S("codverificacao");
  w.wNomeCidNota = S("tomador_municipio");
  w.wCFOP = "5.124-999";
  w.wESpecie = "NFS-e";
  w.wCondicao = "V";
  w.wTipoLancSP = "E";
  w.wTipoObs = "F";
  w.wProduto = FProduto;
  if (N->GetFirstNodeName("servicos")) {
    w.wBaseISSQN = Num("basecalculo");
    w.wVlrISSRet = Num("issretido");
    const Currency wRetencoes = Num("totalretencoes");
    if (w.wBaseISSQN - w.wVlrContabil - wRetencoes < Currency(0.005)) w.wVlrContabil = w.wBaseISSQN;
    const Currency wISS = Num("valoriss"), wAliquota = Num("aliqpercentual");
    if (!wISS.IsZero() && !wAliquota.IsZero()) {
      w.wValorISSQN = wISS;
      w.wAliqISSQN = wAliquota;
    } else {
      w.wVlrOutras = w.wBaseISSQN;
      w.wBaseISSQN = Currency();
    }
    w.wCodServ = S("codigo");
    w.wDescServico = S("descricao");
  }
  // The IR base from the company's IR rate; without a rate there is no base to derive.
  w.wAliqIRRF = FPercIR;
  if (FPercIR > Currency()) {
    const Currency c = w.wVlrContabil * FPercIR / Currency(100);
    const Currency d2 = c > w.wValorIRRF ? c - w.wValorIRRF : w.wValorIRRF - c;
    w.wBaseIRRF = d2 < Currency(0.1) ? w.wVlrContabil : w.wValorIRRF * Currency(100) / FPercIR;
  }
  if (FZerarCanc && w.wSitucaoSped == "02") w.pCancelaNFSe();

  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wTomador);
  if (!p) {
    p = &prPessoas.Obtem(wTomador);
    p->bdCNPJCPF = wTomador;
    p->bdIE = "ISENTO";
    p->bdIM = S("tomador_inscrmunicipal");
    p->bdNOME = S("tomador_nome");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdENDERECO = S("tomador_logradouro") + "," + S("tomador_numero");
    p->bdBAIRRO = S("tomador_bairro");
    p->bdCEP = S("tomador_cep");
    p->bdNOMCID = S("tomador_municipio");
    p->bdUF = S("tomador_uf");
  }
  p->bdEHCLIENTE = true;
  w.wUFNota = p->bdUF;
  prNotas.Obtem(ChaveNotaNFSe(FCNPJEmpresa, wNumero)) = std::move(w);
}

namespace uObjNFSeImport_PrimeENota_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Prime>(), RegisterComponentClass<TObjNFSeImport_ENota>(),
                        true);
}  // namespace uObjNFSeImport_PrimeENota_

}  // namespace escrita
