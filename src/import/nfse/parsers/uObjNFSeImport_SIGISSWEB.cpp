#include "import/nfse/parsers/uObjNFSeImport_SIGISSWEB.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/uMensagensNFSe.h"

#include <cctype>
#include <filesystem>

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_SIGISSWEB_ {

bool TemSW(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }
std::string TxtSW(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }
std::string TxtDeSW(const TXMLX_Node* n, std::string_view prPai, std::string_view prNome) {
  return n ? TxtSW(n->GetChildByName(prPai), prNome) : std::string();
}

std::string CepSW(const std::string& prTexto) {
  const std::string d = SoNumeros(prTexto);
  return d.size() == 8 ? d.substr(0, 5) + "-" + d.substr(5) : prTexto;
}

void OutrasOuIsentas(TNF_SERV& n, bool prIsentas, bool prReducao) {
  if (n.wVlrContabil <= Currency() || n.wVlrContabil == n.wBaseISSQN) return;
  const Currency d = n.wVlrContabil - n.wBaseISSQN;
  (prIsentas ? n.wVlrIsentas : n.wVlrOutras) = d;
  if (prReducao) n.wReducISSQN = RoundCurrency(d * Currency(100) / n.wVlrContabil, 4);
}

void SituacaoSW(TNF_SERV& n, bool prCancelada) {
  n.wSitTrib = prCancelada ? "C" : "N";
  n.wSitucaoSped = prCancelada ? "02" : "00";
  n.wTipoNFGISS = prCancelada ? "2" : "1";
}

void ZeraSW(TNF_SERV& n) {
  n.wVlrContabil = n.wVlrDeducoes = n.wValorISSQN = n.wVlrISSRet = n.wVlrPISRet = n.wVlrCofinsRet = n.wVlrCSLLRet =
      n.wValorIRRF = n.wBaseISSQN = Currency();
  n.wObservacao = "NFS-e cancelada";
}

}  // namespace uObjNFSeImport_SIGISSWEB_

using namespace uObjNFSeImport_SIGISSWEB_;

TObjNFSeImport_SIGISSWEB_GLC::TObjNFSeImport_SIGISSWEB_GLC(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FNodeXML = "NOTA_FISCAL";
  FListaNodes = {"NOTA_FISCAL", "LANCAMENTO", "notafiscal"};
}

bool TObjNFSeImport_SIGISSWEB_GLC::fReconheceArquivo(std::string_view t) {
  auto Todos = [&](std::initializer_list<std::string_view> l) {
    for (std::string_view s : l)
      if (!TemSW(t, s)) return false;
    return true;
  };
  return Todos({"lancamento", "declarante", "cnpj_cpf_decl", "num_docu_fiscal"}) ||
         Todos({"nota_fiscal", "prestador", "numero_nf", "cnpj_cpf", "razao_social", "id_codigo_servico"}) ||
         Todos({"notafiscal_lote", "notafiscal", "cnpj_cpf_prestador", "numero_nf", "id_codigo_servico"});
}

bool TObjNFSeImport_SIGISSWEB_GLC::fValidaArquivo() {
  FValidos.clear();
  for (const std::string& e : EntradasLeitura()) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(e);
    } catch (const std::exception& x) {
      AddErroArquivo(x.what(), e);
      continue;
    }
    if (Trim(wTexto).empty()) continue;
    if (LowerCase(wTexto).find("<?xml") != std::string::npos) {
      FValidos.push_back({e, true});
      continue;
    }
    const std::string wPrimeira = wTexto.substr(0, wTexto.find_first_of("\r\n"));
    const auto c = TStrings_Padrao_KVT_Unificado::Split(wPrimeira, '|');
    bool wDela = false;
    if (c.size() >= 2) {
      if ((c[1] == "0" || c[1] == "1") && !FCNPJEmpresa.empty())
        wDela = TemSW(c[0], FCNPJEmpresa) || TemSW(SoNumeros(c[0]), SoNumeros(FCNPJEmpresa));
      else if (c[1] == "2")
        wDela = !Trim(InscricaoMunicipal).empty() && TemSW(c[0], Trim(InscricaoMunicipal));
    }
    if (wDela) {
      FValidos.push_back({e, false});
    } else {
      SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : e);
      AddMensagemRecusa(MsgArquivoNaoPertenceNFSe(FArquivoAtual));
    }
  }
  return !FValidos.empty();
}

void TObjNFSeImport_SIGISSWEB_GLC::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                                TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  if (FValidos.empty()) fValidaArquivo();
  TListaArquivosNFSe* wLista = FListArqs;
  const std::string wCaminho = FCaminho;
  for (const auto& [e, wXML] : FValidos) {
    TListaArquivosNFSe wUm{{e, 0}};
    FListArqs = &wUm;
    FFormatoImp = wXML ? tfXML : tfTXT;
    if (wXML)
      CarregarXML(prNotas, prPessoas, prCanceladas, "");
    else
      LoopLinhas(false, prNotas, prPessoas, prCanceladas);
  }
  FListArqs = wLista;
  FCaminho = wCaminho;
}

void TObjNFSeImport_SIGISSWEB_GLC::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                    TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (Trim(prLinha).empty()) return;
  const auto c = TStrings_Padrao_KVT_Unificado::Split(prLinha, '|');
  auto F = [&](size_t i) { return i >= 1 && i <= c.size() ? c[i - 1] : std::string(); };
  ++FNotasNoArquivo;
  FNotaAtual = Trim(F(4));
  // The other party: a CPF written in 14 places keeps its last eleven.
  std::string wParte = F(22);
  int wTipoPessoa = 0;
  std::string wCNPJCPF;
  if (Length(wParte) == 14 && wParte.rfind("000", 0) == 0) {
    wParte = Copy(wParte, 4, 11);
    wCNPJCPF = wParte;
    wTipoPessoa = 1;
  } else if (Length(wParte) == 14) {
    wCNPJCPF = wParte;
  }
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  const bool wTomada = SoNumeros(wParte) != wEmpresa && F(3) != "1";
  // The company on its side, the other party on the other, whoever declared the file.
  TNF_SERV w;
  w.wFornecedor = wTomada ? wParte : wEmpresa;
  w.wIdCliente = wTomada ? wEmpresa : wParte;
  if (F(2) == "2") w.wInscMunicipio = F(1);
  w.wTipoLancSP = wTomada ? "R" : "E";
  w.wNrDocInicial = w.wNrDocFinal = Trim(F(4));
  w.wDtEmissao = F(6);
  int64_t wSit = 0;
  if (!TryStrToInt64(Trim(F(9)), wSit)) wSit = 0;
  w.wSitDocumento = wSit == 1 ? "N" : wSit == 2 ? "C" : "R";
  if (w.wSitDocumento == "C") w.wDtAnulacao = F(10);
  w.wESpecie = Especie;
  w.wSerie = FSerie;
  w.wCondicao = FCondPag;
  w.wProduto = FProduto;
  w.wUFNota = FUFEmpresa;
  w.wCFOP = "0.000-000";
  w.wCodCidNota = "0000";
  w.wChaveNFSe = F(33);
  const bool wZera = FZerarCanc && Trim(F(9)) == "2";
  if (!wZera) {
    w.wVlrContabil = LeValorCampo("valor da nota", F(12), cNumeroTexto);
    // Field 13 is the ISS base; the ISS value is that base at the note's rate.
    w.wBaseISSQN = LeValorCampo("base do ISS", F(13), cNumeroTexto);
    w.wVlrISSRet = LeValorCampo("ISS retido", F(14), cNumeroTexto);
    w.wCodAtvSer = F(16);
    w.wAliqISSQN = LeAliquotaCampo("alíquota", F(17), cNumeroTexto, faPercentual);
    w.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(w.wBaseISSQN, w.wAliqISSQN, 2);
    w.wSitucaoSped = "00";
  } else {
    w.pCancelaNFSe();
    w.wTipoRecolhimento = "C";
  }
  OutrasOuIsentas(w, FLancarIsentas, true);
  prNotas.Obtem(w.wFornecedor + "_" + w.wNrDocInicial) = w;

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wParte);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wTomada ? p.bdEHFORNECEDOR : p.bdEHCLIENTE) = true;
  p.bdPARTICIPANTE = wParte;
  p.bdCNPJCPF = wCNPJCPF;
  p.bdTIPOPESSOA = wTipoPessoa;
  p.bdNOME = F(24);
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdNOMCID = F(25);
  p.bdUF = F(26);
  p.bdCODCID = "0000";
  if (FOnTrataCidade) {
    std::string wRetorno = "1";
    FOnTrataCidade(p.bdNOMCID, p.bdUF, "0", wRetorno);
  }
  p.CompletaCom(wAnterior);
}

void TObjNFSeImport_SIGISSWEB_GLC::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                                    TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!prNode) return;
  if (prNode->FTagName == "LANCAMENTO")
    NotaLancamento(prNode, prNotas, prPessoas);
  else if (prNode->FTagName == "NOTA_FISCAL")
    NotaFiscal(prNode, prNotas, prPessoas, false);
  else if (prNode->FTagName == "notafiscal")
    NotaFiscal(prNode, prNotas, prPessoas, true);
}

void TObjNFSeImport_SIGISSWEB_GLC::NotaLancamento(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  ++FQntNota;
  TXMLX_Node* D = N->GetChildByName("DESTINATARIO");
  // The declarant of the entry, else the declaration's one block above its entries.
  std::string wDecl = TxtDeSW(N, "DECLARANTE", "CNPJ_CPF_DECL");
  if (Trim(wDecl).empty() && N->FParentNode) wDecl = TxtDeSW(N->FParentNode, "DECLARANTE", "CNPJ_CPF_DECL");
  const std::string wDest = TxtSW(D, "CNPJ_CPF_DEST");
  FNotaAtual = TxtSW(N, "NUM_DOCU_FISCAL");
  TTipoNota wTipo;
  if (!fIsCNPJCPFArquivoValido(wDecl, wDest, wTipo)) return;
  // The declarant's side: "T" (or "Tomador") took the service, "P" provided it.
  const bool wTomada = UpperCase(Copy(Trim(TxtSW(N, "TOMAPREST")), 1, 1)) == "T";
  TNF_SERV w;
  w.wTipoLancSP = wTomada ? "R" : "E";
  w.wNrDocInicial = w.wNrDocFinal = TxtSW(N, "NUM_DOCU_FISCAL");
  w.wESpecie = TxtSW(N, "SERIE_DOCU_FISCAL");
  if (w.wESpecie.empty()) w.wESpecie = Especie;
  w.wDtEmissao = LeDataCampo("DATA", TxtSW(N, "DATA"), fdDiaMesAno);
  w.wFornecedor = SoNumeros(wTomada ? wDest : wDecl);
  w.wIdCliente = SoNumeros(wTomada ? wDecl : wDest);
  w.wVlrContabil = LeValorCampo("VALOR_DOCU_FISCAL", TxtSW(N, "VALOR_DOCU_FISCAL"), cNumeroLancamento);
  w.wVlrMateriais = LeValorCampo("DEDUCOES_LEGAIS", TxtSW(N, "DEDUCOES_LEGAIS"), cNumeroLancamento);
  w.wDescServico = TxtSW(N, "CLASSIFICACAO_SERVICO");
  w.wCodServ = TxtSW(N, "ID_CODIGO_SERVICO");
  const bool wCancelada = TxtSW(N, "CANCELADA") == "Sim";
  SituacaoSW(w, wCancelada);
  if (wCancelada && FZerarCanc) {
    ZeraSW(w);
  } else {
    w.wAliqISSQN = LeAliquotaCampo("ALIQUOTA", TxtSW(N, "ALIQUOTA"), cNumeroLancamento, faPercentual);
    const Currency wServicos = LeValorCampo("VALOR_SERVICOS", TxtSW(N, "VALOR_SERVICOS"), cNumeroLancamento);
    if (w.wAliqISSQN > Currency()) w.wBaseISSQN = wServicos;
    w.wValorISSQN = LeValorCampo("VALOR_IMPOSTO", TxtSW(N, "VALOR_IMPOSTO"), cNumeroLancamento);
    const std::string r = TxtSW(N, "RETENCAO");
    if (r == "Sim" || UpperCase(Copy(r, 1, 1)) == "F") w.wVlrISSRet = w.wValorISSQN;
  }
  w.wSerie = FSerie;
  w.wCondicao = FCondPag;
  w.wProduto = FProduto;
  w.wNotaAvulsa = false;
  OutrasOuIsentas(w, FLancarIsentas, false);

  const std::string wChave = SoNumeros(wDest);
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wChave);
  if (!p) {
    p = &prPessoas.Obtem(wChave);
    p->bdPARTICIPANTE = wChave;
    (wTomada ? p->bdEHFORNECEDOR : p->bdEHCLIENTE) = true;
    p->bdCNPJCPF = wChave;
    p->bdTIPOPESSOA = Length(wChave) == 14 ? 0 : 1;
    p->bdIE = TxtSW(D, "IE_DEST");
    p->bdIM = TxtSW(D, "IM_DEST");
    p->bdNOME = TxtSW(D, "NOME_DEST");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdENDERECO = TxtSW(D, "ENDERECO_DEST");
    p->bdCOMPLEMENTO = TxtSW(D, "COMPLEMENTO_DEST");
    p->bdBAIRRO = TxtSW(D, "BAIRRO_DEST");
    p->bdCEP = CepSW(TxtSW(D, "CEP_DEST"));
    p->bdNOMCID = StringReplace(TxtSW(D, "CIDADE_DEST"), "\"", "", {rfReplaceAll});
    p->bdUF = TxtSW(D, "UF_DEST");
    if (const std::string x = TxtSW(D, "PAIS_DEST"); !x.empty()) p->bdPAIS = x;
  }
  w.wUFNota = p->bdUF;
  prNotas.Obtem(TxtSW(N, "NUM_DOCU_FISCAL") + TxtSW(N, "ID_CODIGO_SERVICO") + wDecl + std::to_string(FQntNota)) = w;
}

void TObjNFSeImport_SIGISSWEB_GLC::NotaFiscal(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                              bool prPlana) {
  TXMLX_Node* P = prPlana ? N : N->GetChildByName("PRESTADOR");
  TXMLX_Node* D = prPlana ? N : N->GetChildByName("DESTINATARIO");
  const std::string wPrest = prPlana ? TxtSW(N, "cnpj_cpf_prestador") : TxtSW(P, "cnpj_cpf");
  const std::string wTom = prPlana ? TxtSW(N, "cnpj_cpf_destinatario") : TxtSW(D, "cnpj_cpf");
  FNotaAtual = TxtSW(N, "numero_nf");
  TTipoNota wTipo;
  if (!fIsCNPJCPFArquivoValido(wPrest, wTom, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  TNF_SERV w;
  w.wTipoLancSP = wEmitida ? "E" : "R";
  w.wNrDocInicial = w.wNrDocFinal = TxtSW(N, "numero_nf");
  w.wESpecie = TxtSW(N, "serie");
  w.wDtEmissao = LeDataCampo("data_emissao", TxtSW(N, "data_emissao"), fdDiaMesAno);
  w.wNotaAvulsa = !prPlana && TxtSW(N, "nf_avulsa") == "S";
  w.wChaveNFSe = TxtSW(N, "codigo");
  w.wFornecedor = SoNumeros(wPrest);
  w.wIdCliente = SoNumeros(wTom);
  w.wVlrContabil = LeValorCampo("valor_nf", TxtSW(N, "valor_nf"), cNumeroNotas);
  w.wVlrMateriais = LeValorCampo("deducao", TxtSW(N, "deducao"), cNumeroNotas);
  const std::string wForma = TxtSW(N, "forma_de_pagamento");
  if (wForma == "A PRAZO")
    w.wCondicao = "P";
  else if (!wForma.empty())
    w.wCondicao = "V";
  w.wDescServico = TxtSW(N, "descricao");
  w.wCodServ = TxtSW(N, "id_codigo_servico");
  const bool wCancelada = TxtSW(N, "cancelada") == "S";
  SituacaoSW(w, wCancelada);
  TXMLX_Node* I = prPlana ? N : N->GetChildByName("impostos");
  if (I) {
    if (wCancelada && FZerarCanc) {
      ZeraSW(w);
    } else {
      const Currency wIss = LeValorCampo("valor_iss", TxtSW(I, "valor_iss"), cNumeroNotas);
      w.wValorISSQN = wIss;
      const std::string r = TxtSW(I, "ISS_retido");
      if (r != "N" && r != "D") w.wVlrISSRet = wIss;
      const Currency wServico = LeValorCampo("valor_servico", TxtSW(N, "valor_servico"), cNumeroNotas);
      if (wIss > Currency()) w.wBaseISSQN = wServico;
      w.wAliqISSQN = LeAliquotaCampo("aliq_iss", TxtSW(I, "aliq_iss"), cNumeroNotas, faPercentual);
      w.wVlrPISRet = LeValorCampo("valor_pis", TxtSW(I, "valor_pis"), cNumeroNotas);
      w.wVlrCofinsRet = LeValorCampo("valor_cofins", TxtSW(I, "valor_cofins"), cNumeroNotas);
      w.wVlrCSLLRet = LeValorCampo("valor_csll", TxtSW(I, "valor_csll"), cNumeroNotas);
      w.wValorIRRF = LeValorCampo("valor_irrf", TxtSW(I, "valor_irrf"), cNumeroNotas);
      w.wVlrINSS = LeValorCampo("valor_inss", TxtSW(I, "valor_inss"), cNumeroNotas);
    }
    OutrasOuIsentas(w, FLancarIsentas, false);
  }
  w.wProduto = FProduto;

  const std::string wChave = SoNumeros(wEmitida ? wTom : wPrest);
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wChave);
  if (!p) {
    p = &prPessoas.Obtem(wChave);
    p->bdPARTICIPANTE = wChave;
    p->bdCNPJCPF = wChave;
    p->bdTIPOPESSOA = Length(wChave) == 14 ? 0 : 1;
    (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
    if (prPlana) {
      const std::string S = wEmitida ? "_destinatario" : "_prestador";
      auto X = [&](const std::string& c) { return TxtSW(N, c + S); };
      p->bdIE = X("ie");
      p->bdIM = X("im");
      p->bdNOME = X("razao_social");
      p->bdENDERECO = X("endereco") + ", " + X("numero_ende");
      p->bdCOMPLEMENTO = X("complemento_ende");
      p->bdBAIRRO = X("bairro");
      p->bdNOMCID = StringReplace(X("cidade"), "\"", "", {rfReplaceAll});
      p->bdCEP = CepSW(X("cep"));
      p->bdUF = X("uf");
      p->bdEMAIL = X("email");
      p->bdFONE = X("fone");
      if (wEmitida) {
        p->bdPAIS = TxtSW(N, "pais_destinatario");
        if (TxtSW(N, "exterior_dest") == "1") p->bdTIPOPESSOA = 2;
      }
    } else {
      TXMLX_Node* O = wEmitida ? D : P;
      p->bdIE = TxtSW(O, "ie");
      p->bdIM = TxtSW(O, "im");
      p->bdNOME = TxtSW(O, "razao_social");
      if (TXMLX_Node* E = O ? O->GetChildByName("endereco") : nullptr) {
        p->bdENDERECO = TxtSW(E, "logradouro");
        p->bdCOMPLEMENTO = TxtSW(E, "complemento");
        p->bdBAIRRO = TxtSW(E, "bairro");
        p->bdCEP = CepSW(TxtSW(E, "cep"));
        p->bdNOMCID = StringReplace(TxtSW(E, "cidade"), "\"", "", {rfReplaceAll});
        p->bdUF = TxtSW(E, "uf");
        if (const std::string x = TxtSW(E, "pais"); !x.empty()) p->bdPAIS = x;
      }
    }
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
  }
  w.wUFNota = p->bdUF;
  prNotas.Obtem(TxtSW(N, "numero_nf") + TxtSW(N, "id_codigo_servico") + wPrest) = w;
}

namespace uObjNFSeImport_SIGISSWEB_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_SIGISSWEB_GLC>(), true);
}  // namespace uObjNFSeImport_SIGISSWEB_

}  // namespace escrita
